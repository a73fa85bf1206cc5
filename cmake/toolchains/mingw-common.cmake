# Shared part of the MinGW-w64 cross toolchains; the including file sets GSP_MINGW_TRIPLE
# and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

# The "posix" thread model gives std::mutex and std::thread; winpthread is linked
# statically with the rest, so the program needs no DLL beyond the system's.
set(CMAKE_C_COMPILER ${GSP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GSP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GSP_MINGW_TRIPLE}-windres)

# libjpeg-turbo is cross-built by scripts/build-jpeg-mingw.sh into the build folder.
get_filename_component(gsp_source_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${GSP_MINGW_TRIPLE}
    ${gsp_source_root}/build/jpeg-mingw/${GSP_MINGW_TRIPLE}/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows programs built here run under Wine (scripts/wine-run.sh makes the prefix
# under the build folder on first use).
set(CMAKE_CROSSCOMPILING_EMULATOR ${gsp_source_root}/scripts/wine-run.sh)
