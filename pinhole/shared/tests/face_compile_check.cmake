# Compiles SOURCE as it stands (it must compile) and with each fault (it must not, for the reason
# given): cmake -DCXX=... -DSOURCE=... -DINCLUDE=... -P face_compile_check.cmake
function(compile_with definition ok_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} ${definition} ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(${ok_var} TRUE PARENT_SCOPE)
  else()
    set(${ok_var} FALSE PARENT_SCOPE)
  endif()
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

compile_with("" ok output)
if(NOT ok)
  message(FATAL_ERROR "The check's source does not compile as it stands:\n${output}")
endif()

foreach(fault_and_reason
    "FAULT_UNPUBLISHED_ROW|lWPosition"
    "FAULT_ROW_NOT_ON_FACE|the member is not on the interface's face"
    "FAULT_UNPUBLISHED_SHUTTER_ROW|dShutterSpeed"
    "FAULT_ROW_NOT_ON_DATA_CHANNEL_FACE|the member is not on the interface's face")
  string(REPLACE "|" ";" parts "${fault_and_reason}")
  list(GET parts 0 fault)
  list(GET parts 1 reason)
  compile_with("-D${fault}" ok output)
  if(ok)
    message(FATAL_ERROR "${fault}: compiled, but must not")
  endif()
  string(FIND "${output}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${fault}: failed for another reason than \"${reason}\":\n${output}")
  endif()
  message(STATUS "${fault}: refused (${reason})")
endforeach()
