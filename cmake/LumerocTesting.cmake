# lumeroc_add_test(<name> SOURCES ... LIBS ... [ENV ...] [XVFB])
# One GoogleTest program per folder, linked with the shared test main (offscreen QApplication,
# HOME and the XDG folders pointed at a temporary folder), registered with CTest. Its C++ files
# use the test programs' precompiled header (GoogleTest and Qt, tests/support/CMakeLists.txt), and
# unity batches where the folder asks for them (lumeroc_unity_folder, LumerocUnity.cmake).
function(lumeroc_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE lumeroc_test_main ${T_LIBS})
  lumeroc_warnings(${name})
  lumeroc_test_pch(${name})
  if(T_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  # Each program gets a temporary folder of its own (short, for the local sockets made in it), so
  # programs that print charts into the user's private temporary folder, or check that no page is
  # left there, can run side by side.
  string(MD5 _tree "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_tree}" 0 10 _tree)
  set(_tmp "/tmp/lumeroc-tests-${_tree}/${name}")
  file(MAKE_DIRECTORY "${_tmp}")
  set(_env "LUMEROC_DATA_DIR=${LUMEROC_DATA_DIR}" "TMPDIR=${_tmp}" ${T_ENV})
  if(NOT T_XVFB)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
endfunction()

# lumeroc_test_pch(<target>): the precompiled headers of the test programs (tests/support) for a
# test program's C++ files: GoogleTest and Qt in the program's own folders, GoogleTest alone
# elsewhere. A program with C files keeps to plain compiles: the headers are C++ only.
function(lumeroc_test_pch target)
  if(NOT LUMEROC_PCH OR NOT TARGET lumeroc_test_pch)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  foreach(_source IN LISTS _sources)
    if(_source MATCHES "\\.c$")
      return()
    endif()
  endforeach()
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(_folder MATCHES "^(lumeroc|tests)(/|$)")
    target_precompile_headers(${target} REUSE_FROM lumeroc_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM lumeroc_test_pch_plain)
  endif()
endfunction()
