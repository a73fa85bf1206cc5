# Runs the assembled demo disc headless with its visit (examples/demo/demo.events)
# and fails when the run reports a script error, misses one of the effects the
# visit must show, or writes no snapshot.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/build/default/demo-shots)
execute_process(COMMAND ${LAUNCHER} --headless --events ${EVENTS} ${DISC}/launcher.gsp
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE trace ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "launcher exited with ${status}\n${errors}")
endif()
if(trace MATCHES "dialog error" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the demo reported an error\n${trace}\n${errors}")
endif()
foreach(effect IN ITEMS "window MAIN shape" "call Welcome_Show" "sound play" "call Play_Click"
                        "call Pages_Change" "call Clock_Tick" "window WELCOME hide" "end")
  string(FIND "${trace}" "${effect}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the visit did not show \"${effect}\"\n${trace}")
  endif()
endforeach()
foreach(shot IN ITEMS welcome main hover gallery)
  if(NOT EXISTS ${WORK}/build/default/demo-shots/${shot}.bmp)
    message(FATAL_ERROR "no snapshot ${shot}.bmp")
  endif()
endforeach()
