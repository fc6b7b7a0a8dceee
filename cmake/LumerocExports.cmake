# What a shared library of the suite shows its users: the functions of its public headers and
# nothing else. Its code compiles with hidden visibility (the headers declare their functions
# visible: "#pragma GCC visibility push(default)" in a C header, an export macro on a C++ class),
# and a version script keeps the standard library's and Qt's template code, and the static libraries
# linked in (the virtual lab, the device framework), out of its dynamic symbols.
#
# lumeroc_exports(<target> HEADERS <header>... (SYMBOLS <pattern>... | MAP <file>) [CLASSES]
#                 [INNER <namespace>... BECAUSE <reason>])
#   HEADERS  its public headers (relative to the calling folder, or absolute)
#   SYMBOLS  the version script's global patterns (written into the build folder), or
#   MAP      a version script of the source tree
#   CLASSES  the headers declare C++ classes (their exported classes carry an *_EXPORT macro), not
#            C functions
#   INNER    C++ namespaces whose code leaves the library too, for the reason given: another
#            library of the suite builds on them (the test allows them for that library alone). Its
#            classes carry no export macro, so such a library compiles with default visibility and
#            the version script alone keeps the rest in.
# The headers are recorded on the target (LUMEROC_PUBLIC_HEADERS) for the test that compares the
# library's dynamic symbols with them (tests/support/SharedLibraryExports.cmake).
function(lumeroc_exports target)
  cmake_parse_arguments(E "CLASSES" "MAP;BECAUSE" "HEADERS;SYMBOLS;INNER" ${ARGN})
  if(E_INNER AND NOT E_BECAUSE)
    message(FATAL_ERROR "lumeroc_exports(${target}): INNER needs BECAUSE")
  endif()
  if(NOT E_HEADERS OR (NOT E_SYMBOLS AND NOT E_MAP))
    message(FATAL_ERROR "lumeroc_exports(${target}): HEADERS and SYMBOLS or MAP are required")
  endif()
  set(_headers "")
  foreach(_header IN LISTS E_HEADERS)
    get_filename_component(_header ${_header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _headers ${_header})
  endforeach()
  if(E_MAP)
    get_filename_component(_map ${E_MAP} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    set(_map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    set(_inner "")
    foreach(_namespace IN LISTS E_INNER)
      list(APPEND _inner "${_namespace}::*")
    endforeach()
    list(JOIN E_SYMBOLS ";\n    " _global)
    if(_inner)
      list(JOIN _inner "; " _inner)
      string(APPEND _global ";\n    extern \"C++\" { ${_inner}; }")
    endif()
    file(CONFIGURE OUTPUT ${_map} CONTENT "/* Made by lumeroc_exports: the interface of ${target}. */\n{\n  global:\n    ${_global};\n  local:\n    *;\n};\n")
  endif()
  if(NOT E_INNER)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
  endif()
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${_map}
                                             LUMEROC_PUBLIC_HEADERS "${_headers}"
                                             LUMEROC_PUBLIC_CLASSES ${E_CLASSES})
  if(E_INNER)
    set_target_properties(${target} PROPERTIES LUMEROC_EXPORTS_INNER "${E_INNER}"
                                               LUMEROC_EXPORTS_INNER_CLASSES "${E_BECAUSE}")
  endif()
  target_link_options(${target} PRIVATE "LINKER:--version-script=${_map}")
endfunction()
