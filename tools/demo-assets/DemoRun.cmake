# Runs the assembled demo disc headless with its visit (examples/demo/demo.events)
# and fails when the run reports a script error, misses one of the effects the
# visit must show, or writes no snapshot.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/build/default/demo-shots ${WORK}/config)
file(COPY ${DISC}/../demo-pc DESTINATION ${WORK}/build/default)
execute_process(COMMAND ${LAUNCHER} --headless --config-dir ${WORK}/config --events ${EVENTS}
                        ${DISC}/launcher.gsp
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE trace ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "launcher exited with ${status}\n${errors}")
endif()
if(trace MATCHES "dialog error" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the demo reported an error\n${trace}\n${errors}")
endif()
foreach(effect IN ITEMS "window MAIN shape" "call Welcome_Show" "sound play" "call Play_Click"
                        "shell Open \"D:\\\\Apps\\\\sketch.bat\""
                        "process \"D:\\\\Setup\\\\setup.bat\""
                        "shell Open \"C:\\\\Program Files\\\\Wrenfold Paint\\\\wrenpaint.bat\""
                        "shell Open \"https://wrenfold.example.com/demo\""
                        "call Pages_Change" "call Clock_Tick" "window WELCOME hide" "end")
  string(FIND "${trace}" "${effect}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the visit did not show \"${effect}\"\n${trace}")
  endif()
endforeach()
# The second visit opens the gallery at the page the first one left it on.
execute_process(COMMAND ${LAUNCHER} --headless --config-dir ${WORK}/config ${DISC}/launcher.gsp
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE again ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 50)
string(FIND "${again}" "call Pages_Change" turned)
string(FIND "${again}" "call Start" started)
if(NOT status EQUAL 0 OR turned EQUAL -1 OR started LESS turned)
  message(FATAL_ERROR "the second visit did not open the saved gallery page\n${again}${errors}")
endif()
foreach(shot IN ITEMS welcome main hover gallery)
  if(NOT EXISTS ${WORK}/build/default/demo-shots/${shot}.bmp)
    message(FATAL_ERROR "no snapshot ${shot}.bmp")
  endif()
endforeach()
