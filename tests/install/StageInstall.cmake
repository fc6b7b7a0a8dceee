# lumeroc_stage_install(<build folder> <staging folder>): installs the build into the staging folder
# (DESTDIR), emptied first; a failed install ends the script.
function(lumeroc_stage_install build dest)
  file(REMOVE_RECURSE "${dest}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${dest}" ${CMAKE_COMMAND} --install "${build}"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
  endif()
endfunction()
