# Files a tool of the build writes at build time into `OUT` (made first): the target `name`, built
# by ALL, runs `TOOL OUT` and then the commands given after THEN; the target `FOR` waits for it.
function(lumeroc_made_files name)
  cmake_parse_arguments(MADE "" "TOOL;OUT;COMMENT;FOR" "FILES;THEN" ${ARGN})
  list(TRANSFORM MADE_FILES PREPEND ${MADE_OUT}/ OUTPUT_VARIABLE _outputs)
  add_custom_command(OUTPUT ${_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MADE_OUT}
    COMMAND ${MADE_TOOL} ${MADE_OUT}
    ${MADE_THEN}
    DEPENDS ${MADE_TOOL}
    COMMENT "${MADE_COMMENT}")
  add_custom_target(${name} ALL DEPENDS ${_outputs})
  add_dependencies(${MADE_FOR} ${name})
endfunction()
