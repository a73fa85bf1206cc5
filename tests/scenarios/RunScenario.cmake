# Runs one scenario (see CMakeLists.txt) and compares its trace.
#
# In <case>.args and <case>.events, @HERE@ stands for the area's folder, @DATA@ for
# tests/data and @WORK@ for an empty folder of the case's own, made anew each time
# the test runs (so that what a run writes, an INI file for instance, never lands
# in the source tree). Lines of <case>.args:
#   copy FROM TO   copies a file or folder into the folder TO before the runs
#   then           ends the arguments of one launcher run and begins the next;
#                  the traces of the runs follow each other
#   anything else  arguments of the current run
# <case>.events goes with the first run.
cmake_minimum_required(VERSION 3.20) # @NAME@ markers are plain text, not variables
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

macro(expand_markers var)
  string(REPLACE "@HERE@" "${DIR}" ${var} "${${var}}")
  string(REPLACE "@DATA@" "${DATA}" ${var} "${${var}}")
  string(REPLACE "@WORK@" "${WORK}" ${var} "${${var}}")
endmacro()

# A Windows launcher (EMULATOR: Wine) is given the host paths as the Windows paths
# Wine shows them as: drive Z: is the host's root. Each path of the case in the
# text, up to the next blank or quote, is converted; the rest of the text is left
# as it is (semicolons included, so no CMake lists here).
function(to_windows var)
  if(NOT EMULATOR)
    return()
  endif()
  set(text "${${var}}")
  foreach(root IN ITEMS "${DIR}" "${DATA}" "${WORK}")
    set(pattern "${root}")
    foreach(special IN ITEMS "\\" "." "+" "*" "?" "^" "$" "(" ")" "|")
      string(REPLACE "${special}" "\\${special}" pattern "${pattern}")
    endforeach()
    string(REPLACE "[" "\\[" pattern "${pattern}")
    string(REPLACE "]" "\\]" pattern "${pattern}")
    while(text MATCHES "${pattern}[^ \t\r\n\"]*")
      set(path "${CMAKE_MATCH_0}")
      string(REPLACE "/" "\\" windows_path "Z:${path}")
      string(REPLACE "${path}" "${windows_path}" text "${text}")
    endwhile()
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

set(events_arg "")
if(EXISTS ${DIR}/${CASE}.events)
  file(READ ${DIR}/${CASE}.events events_text)
  expand_markers(events_text)
  to_windows(events_text)
  file(WRITE ${WORK}/${CASE}.events "${events_text}")
  set(events_arg --events ${WORK}/${CASE}.events)
endif()

set(actual "")
set(run_args "")
set(run_count 0)
macro(run_launcher)
  set(args --headless ${run_args})
  if(EMULATOR)
    set(windows_args)
    foreach(arg IN LISTS args)
      to_windows(arg)
      list(APPEND windows_args "${arg}")
    endforeach()
    set(args ${windows_args})
  endif()
  if(run_count EQUAL 0)
    list(APPEND args ${events_arg})
  endif()
  execute_process(COMMAND ${EMULATOR} ${LAUNCHER} ${args}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status
                  TIMEOUT 50)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "launcher exited with ${status}\n${errors}")
  endif()
  string(APPEND actual "${output}")
  math(EXPR run_count "${run_count} + 1")
  set(run_args "")
endmacro()

if(EXISTS ${DIR}/${CASE}.args)
  file(STRINGS ${DIR}/${CASE}.args lines)
  foreach(line IN LISTS lines)
    expand_markers(line)
    separate_arguments(words UNIX_COMMAND "${line}")
    list(LENGTH words count)
    if(count EQUAL 0)
      continue()
    endif()
    list(GET words 0 first)
    if(first STREQUAL "copy" AND count EQUAL 3)
      list(GET words 1 from)
      list(GET words 2 to)
      file(COPY ${from} DESTINATION ${to})
    elseif(first STREQUAL "then" AND count EQUAL 1)
      run_launcher()
    else()
      list(APPEND run_args ${words})
    endif()
  endforeach()
else()
  set(run_args ${DIR}/${CASE}.gsp)
endif()
run_launcher()

file(READ ${DIR}/${CASE}.trace expected)
string(REPLACE "\r\n" "\n" expected "${expected}")
# Windows programs end their lines with CR LF.
string(REPLACE "\r\n" "\n" actual "${actual}")
if(NOT actual STREQUAL expected)
  file(WRITE ${DIR}/${CASE}.actual "${actual}")
  message(FATAL_ERROR "trace differs from ${CASE}.trace (actual written to ${CASE}.actual)\n"
                      "--- expected\n${expected}--- actual\n${actual}")
endif()
