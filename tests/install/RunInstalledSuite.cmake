# Runs a window test program (PROGRAM) as a program of the installed suite: the build (BUILD_DIR)
# installed into a staging folder outside the build folder ("installed-suite" in the test's TMPDIR,
# as DESTDIR; PREFIX the configured prefix), the program copied into the install's BINDIR beside
# the installed Lumeroc, and run from there with no variable that points into the build. The
# program carries the install's run paths only, so it loads the installed libraries; it checks for
# itself that nothing of BUILD_DIR is loaded.
if(NOT DEFINED ENV{TMPDIR} OR "$ENV{TMPDIR}" STREQUAL "")
  message(FATAL_ERROR "TMPDIR names no folder for the staging install")
endif()
set(DEST "$ENV{TMPDIR}/installed-suite")
include(${CMAKE_CURRENT_LIST_DIR}/StageInstall.cmake)
lumeroc_stage_install("${BUILD_DIR}" "${DEST}")
set(bin "${DEST}${PREFIX}/${BINDIR}")
if(NOT EXISTS "${bin}/Lumeroc")
  message(FATAL_ERROR "the staging install has no ${BINDIR}/Lumeroc")
endif()
file(COPY "${PROGRAM}" DESTINATION "${bin}")
get_filename_component(name "${PROGRAM}" NAME)
execute_process(COMMAND ldd "${bin}/${name}" OUTPUT_VARIABLE linked)
if(linked MATCHES "not found" OR linked MATCHES "${BUILD_DIR}/")
  message(FATAL_ERROR "${name} does not load the installed libraries alone:\n${linked}")
endif()
unset(ENV{LUMEROC_DATA_DIR})
unset(ENV{LUMEROC_VIRTUAL_LAB})
unset(ENV{LUMEROC_PROFILES_DIR})
set(ENV{LUMEROC_TEST_BUILD_DIR} "${BUILD_DIR}")
execute_process(COMMAND "${bin}/${name}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name}, run installed, ended with ${result}")
endif()
# The staging install (a few hundred MB under the sanitizers) stays only when the run failed.
file(REMOVE_RECURSE "${DEST}")
