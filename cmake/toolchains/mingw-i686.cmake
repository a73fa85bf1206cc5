# 32-bit Windows (i686-w64-mingw32): the launcher disc authors ship.
set(GSP_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# SSE2 arithmetic instead of the x87 unit's extended precision, so that floating
# point rounds as in the 64-bit and Linux builds and a script gives the same trace
# everywhere (every Windows since 8 requires SSE2 anyway).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
