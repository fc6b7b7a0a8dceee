# Use ccache when it is installed; a rebuild after a clean checkout then costs seconds.
find_program(LUMEROC_CCACHE ccache)
if(LUMEROC_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${LUMEROC_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMEROC_CCACHE})
endif()
