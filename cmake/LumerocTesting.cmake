# lumeroc_add_test(<name> SOURCES ... LIBS ... [ENV ...] [XVFB] [WINDOW] [PARTS n] [SCREENS WxH ...]
#                  [LAYOUT WxH,WxH...] [RUNNER <script> [RUNNER_ARGS -D...]])
# One GoogleTest program per folder, linked with the shared test main (offscreen QApplication,
# HOME and the XDG folders pointed at a temporary folder), registered with CTest. A WINDOW program
# is a window test instead: its main starts the program the real way in a room of its own
# (tests/support/WindowTest.h) on an X server of its own (Xvfb), with the program's resources, and its tests drive the
# window as a user does. With PARTS the program is registered n times, <name>_1 to <name>_n, each
# with LUMEROC_TEST_PART set to "k/n", for a long program that takes its share of the work by it. With
# SCREENS (an XVFB program) it is registered once per screen size, <name>_<W>x<H>, its X server's screen
# of that size (else 1280x1024) and LUMEROC_TEST_SCREEN set to it. With LAYOUT (an XVFB program) its
# X server has those outputs side by side instead of one screen (tests/support/x-session). With
# RUNNER, CTest runs the CMake script instead of the program (in the same X server and environment),
# with PROGRAM (the program's path), BUILD_DIR and RUNNER_ARGS defined: a script that runs the
# program elsewhere. Its C++ files
# use the test programs' precompiled header (GoogleTest and Qt, tests/support/CMakeLists.txt), and
# unity batches where the folder asks for them (lumeroc_unity_folder, LumerocUnity.cmake).
function(lumeroc_add_test name)
  cmake_parse_arguments(T "XVFB;WINDOW" "PARTS;RUNNER;LAYOUT" "SOURCES;LIBS;ENV;SCREENS;RUNNER_ARGS" ${ARGN})
  if(T_PARTS AND T_SCREENS)
    message(FATAL_ERROR "lumeroc_add_test(${name}): PARTS and SCREENS do not go together")
  endif()
  if(T_LAYOUT AND T_SCREENS)
    message(FATAL_ERROR "lumeroc_add_test(${name}): LAYOUT and SCREENS do not go together")
  endif()
  if(T_WINDOW)
    set(T_XVFB TRUE)
    add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:lumeroc_style_resources>
                           $<TARGET_OBJECTS:lumeroc_stylesheet_resources>)
    target_link_libraries(${name} PRIVATE lumeroc_test_window ${T_LIBS})
    add_dependencies(${name} kvdd spectrel glimra3 glimra2 pmdl Tabro Pembrel kd400 lumeroc-virtual-printer
                             lumeroc_translations)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE lumeroc_test_main ${T_LIBS})
  endif()
  lumeroc_warnings(${name})
  lumeroc_test_code(${name})
  lumeroc_test_pch(${name})
  # Once every source is known (folders add some after this call): no moc where nothing needs it.
  # (A deferred call reads its arguments when it runs: the name is written into it now.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL lumeroc_moc_when_needed [[${name}]])")
  # Through tests/support/run-test, which runs the program once (its temporary folder made first).
  set(_run ${CMAKE_SOURCE_DIR}/tests/support/run-test)
  # Each program gets a temporary folder of its own (short, for the local sockets made in it), so
  # programs that print charts into the user's private temporary folder, or check that no page is
  # left there, can run side by side.
  string(MD5 _tree "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_tree}" 0 10 _tree)
  if(T_PARTS)
    set(_tests "")
    foreach(_k RANGE 1 ${T_PARTS})
      list(APPEND _tests ${name}_${_k})
    endforeach()
  elseif(T_SCREENS)
    set(_tests "")
    foreach(_screen IN LISTS T_SCREENS)
      list(APPEND _tests ${name}_${_screen})
    endforeach()
  else()
    set(_tests ${name})
  endif()
  set(_program $<TARGET_FILE:${name}>)
  if(T_RUNNER)
    set(_program ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DBUILD_DIR=${CMAKE_BINARY_DIR} ${T_RUNNER_ARGS}
                 -P ${T_RUNNER})
  endif()
  set(_k 0)
  foreach(_test IN LISTS _tests)
    math(EXPR _k "${_k} + 1")
    if(T_XVFB)
      # Each program gets an X server of its own, which takes the first free display number
      # itself (tests/support/x-session).
      set(_screen 1280x1024)
      if(T_LAYOUT)
        set(_screen ${T_LAYOUT})
      endif()
      if(T_SCREENS)
        math(EXPR _s "${_k} - 1")
        list(GET T_SCREENS ${_s} _screen)
      endif()
      add_test(NAME ${_test} COMMAND ${_run} ${CMAKE_SOURCE_DIR}/tests/support/x-session ${_screen} ${_program})
    else()
      add_test(NAME ${_test} COMMAND ${_run} ${_program})
    endif()
    set(_tmp "/tmp/lumeroc-tests-${_tree}/${_test}")
    file(MAKE_DIRECTORY "${_tmp}")
    set(_env "LUMEROC_DATA_DIR=${LUMEROC_DATA_DIR}" "TMPDIR=${_tmp}" ${T_ENV})
    # A test never reaches a device daemon it did not start itself (a user's, on the default
    # port, serving the program the user is working in): the port is one nothing answers on,
    # unless the test names one; a test that starts a daemon gives itself that daemon's port.
    if(NOT "${T_ENV}" MATCHES "TORVANE_DEVICE_PORT=")
      list(APPEND _env "TORVANE_DEVICE_PORT=1")
    endif()
    if(T_PARTS)
      list(APPEND _env "LUMEROC_TEST_PART=${_k}/${T_PARTS}")
    endif()
    if(T_SCREENS)
      list(APPEND _env "LUMEROC_TEST_SCREEN=${_screen}")
    endif()
    if(NOT T_XVFB)
      list(APPEND _env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${_test} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
  endforeach()
  # The folder's tests get their costs once all of them are declared (plain add_test ones too).
  get_property(_costs_set DIRECTORY PROPERTY LUMEROC_TEST_COSTS_SET)
  if(NOT _costs_set)
    set_property(DIRECTORY PROPERTY LUMEROC_TEST_COSTS_SET TRUE)
    cmake_language(DEFER CALL _lumeroc_test_costs)
  endif()
endfunction()

# The expected run time of the long test programs (tests/support/test-costs.txt). CTest starts the
# programs with the highest cost first; without it, in a build folder that has no timings of its own
# yet (Testing/Temporary/CTestCostData.txt, which CTest writes after each run and then prefers), it
# starts them in the order they are declared, and a long program declared late ran alone at the end
# while the other cores had nothing left to do.
set(_lumeroc_test_costs_file ${CMAKE_SOURCE_DIR}/tests/support/test-costs.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_lumeroc_test_costs_file})
file(STRINGS ${_lumeroc_test_costs_file} _lumeroc_test_costs REGEX "^[A-Za-z0-9_]+[ \t]+[0-9]+[ \t]*$")
foreach(_line IN LISTS _lumeroc_test_costs)
  string(REGEX MATCH "^([A-Za-z0-9_]+)[ \t]+([0-9]+)" _match "${_line}")
  set_property(GLOBAL PROPERTY LUMEROC_TEST_COST_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

function(_lumeroc_test_costs)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_test IN LISTS _tests)
    get_property(_cost GLOBAL PROPERTY LUMEROC_TEST_COST_${_test})
    if(_cost)
      set_tests_properties(${_test} PROPERTIES COST ${_cost})
    endif()
  endforeach()
endfunction()

# lumeroc_test_takes_every_core(<test>...): programs whose profile builds run a thread on every core
# count for as many of CTest's parallel slots as there are cores (PROCESSORS). Where CTest runs one
# program a core, such a program runs alone (beside it the daemon tests, which time their answers,
# would starve); where scripts/test runs two a core, others go on beside it in the slots beyond the
# cores and use what its builds leave idle, instead of everything else waiting for it. The cores
# are those this process may use (scripts/test passes `nproc`, which honours the affinity).
if(NOT LUMEROC_TEST_CORES)
  execute_process(COMMAND nproc OUTPUT_VARIABLE _lumeroc_nproc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT _lumeroc_nproc MATCHES "^[0-9]+$")
    cmake_host_system_information(RESULT _lumeroc_nproc QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  set(LUMEROC_TEST_CORES ${_lumeroc_nproc} CACHE STRING "Cores the tests run on (the slots a test that takes every core counts for)")
endif()
function(lumeroc_test_takes_every_core)
  set_tests_properties(${ARGN} PROPERTIES PROCESSORS ${LUMEROC_TEST_CORES})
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

# lumeroc_moc_when_needed(<target>): moc and uic off for a target none of whose files declares a
# Q_OBJECT, Q_GADGET or Q_NAMESPACE or includes a generated form header. Left on, they still write
# an empty moc file per target, and compiling it (with the precompiled header and the sanitizers)
# costs as much as a small source file; most test programs have nothing for moc.
function(lumeroc_moc_when_needed target)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_sources ${target} SOURCES)
  foreach(_source IN LISTS _sources)
    if(NOT _source MATCHES "\\.(h|hpp|cpp|cxx|cc)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${_source}")
      set(_source "${_dir}/${_source}")
    endif()
    if(NOT EXISTS "${_source}")
      return()
    endif()
    # moc also reads the header beside a source file (same name) when no list names it.
    get_filename_component(_beside "${_source}" NAME_WE)
    get_filename_component(_folder "${_source}" DIRECTORY)
    foreach(_file "${_source}" "${_folder}/${_beside}.h")
      if(EXISTS "${_file}")
        file(STRINGS "${_file}" _needs REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#[ \t]*include[ \t]*[\"<](ui_|moc_)|\\.moc[\">]" LIMIT_COUNT 1)
        if(_needs)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()

# lumeroc_add_program_test(<name> SOURCES ... [LIBS ...] [PLUGINS <plug-in>...] [PRINTER] [STYLESHEET]
#                          [CXF_SCHEMA] [DEFINES ...] [INCLUDES ...] [DEPENDS ...] [TIMEOUT <seconds>]
#                          [any other lumeroc_add_test argument])
# A test program registered by lumeroc_add_test with what its run needs beside it, each named once:
#   PLUGINS     "kvdd app" with these plug-ins: KVDD_PATH and <PLUG-IN>_PLUGIN_PATH (the name in
#               capitals) defined to the built files, both built first, linked with the daemon
#               support (lumeroc_test_daemon).
#   PRINTER     the virtual printer behind a private CUPS scheduler: VIRTUAL_PRINTER_PATH and
#               VIRTUAL_PRINTER_PPD defined, the printer built first, linked with the scheduler
#               support (lumeroc_test_cups, lumeroc_os, Cups::Cups; find_package(Cups) in the folder).
#   STYLESHEET  LUMEROC_STYLESHEET, the program's style sheet.
#   CXF_SCHEMA  LUMEROC_CXF_SCHEMA, the CxF3 core schema that xmllint judges documents by.
#   DEFINES, INCLUDES, DEPENDS  further compile definitions, include folders and targets built first.
#   TIMEOUT     CTest's timeout for its test instead of lumeroc_add_test's (not with PARTS or SCREENS).
# The support libraries named by PLUGINS and PRINTER come after LIBS unless LIBS names them.
function(lumeroc_add_program_test name)
  cmake_parse_arguments(P "XVFB;WINDOW;PRINTER;STYLESHEET;CXF_SCHEMA" "PARTS;RUNNER;TIMEOUT;LAYOUT"
                        "SOURCES;LIBS;ENV;SCREENS;RUNNER_ARGS;PLUGINS;DEFINES;INCLUDES;DEPENDS" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lumeroc_add_program_test(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(P_TIMEOUT AND (P_PARTS OR P_SCREENS))
    message(FATAL_ERROR "lumeroc_add_program_test(${name}): TIMEOUT is for a program registered once")
  endif()
  set(_libs ${P_LIBS})
  set(_defines "")
  set(_depends "")
  if(P_STYLESHEET)
    list(APPEND _defines LUMEROC_STYLESHEET="${CMAKE_SOURCE_DIR}/lumeroc/resources/stylesheet.qss")
  endif()
  if(P_CXF_SCHEMA)
    list(APPEND _defines LUMEROC_CXF_SCHEMA="${CMAKE_SOURCE_DIR}/lumeroc/cxf/tests/schema/cxf3-core.xsd")
  endif()
  if(P_PLUGINS)
    list(APPEND _defines KVDD_PATH="$<TARGET_FILE:kvdd>")
    list(APPEND _depends kvdd)
    foreach(_plugin IN LISTS P_PLUGINS)
      string(TOUPPER "${_plugin}" _upper)
      list(APPEND _defines ${_upper}_PLUGIN_PATH="$<TARGET_FILE:${_plugin}>")
      list(APPEND _depends ${_plugin})
    endforeach()
    list(APPEND _libs lumeroc_test_daemon)
  endif()
  if(P_PRINTER)
    list(APPEND _defines VIRTUAL_PRINTER_PATH="$<TARGET_FILE:lumeroc-virtual-printer>"
                         VIRTUAL_PRINTER_PPD="${CMAKE_SOURCE_DIR}/data/cups/lumeroc-virtual-printer.ppd")
    list(APPEND _depends lumeroc-virtual-printer)
    list(APPEND _libs lumeroc_test_cups lumeroc_os Cups::Cups)
  endif()
  list(REMOVE_DUPLICATES _libs)
  set(_forward SOURCES ${P_SOURCES})
  foreach(_option XVFB WINDOW)
    if(P_${_option})
      list(APPEND _forward ${_option})
    endif()
  endforeach()
  foreach(_keyword PARTS RUNNER LAYOUT ENV SCREENS RUNNER_ARGS)
    if(P_${_keyword})
      list(APPEND _forward ${_keyword} ${P_${_keyword}})
    endif()
  endforeach()
  if(_libs)
    list(APPEND _forward LIBS ${_libs})
  endif()
  lumeroc_add_test(${name} ${_forward})
  list(APPEND _defines ${P_DEFINES})
  if(_defines)
    target_compile_definitions(${name} PRIVATE ${_defines})
  endif()
  if(P_INCLUDES)
    target_include_directories(${name} PRIVATE ${P_INCLUDES})
  endif()
  list(APPEND _depends ${P_DEPENDS})
  if(_depends)
    add_dependencies(${name} ${_depends})
  endif()
  if(P_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${P_TIMEOUT})
  endif()
endfunction()

# lumeroc_add_screenshots(<name> <source> LIBS ...): a screenshot program, a helper that saves
# pictures of pages under the program's style sheet for looking at them (never shipped, not built
# with everything; run by hand under xvfb-run with the folder for the pictures). With the program's
# resources and style sheet, on the shared start and picture taking of tests/support/ScreenshotProgram.h.
function(lumeroc_add_screenshots name source)
  cmake_parse_arguments(S "" "" "LIBS" ${ARGN})
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lumeroc_add_screenshots(${name}): unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${source} ${LUMEROC_PROGRAM_RESOURCES} ${LUMEROC_STYLESHEET_OBJECTS})
  target_link_libraries(${name} PRIVATE ${S_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  lumeroc_warnings(${name})
endfunction()
