# Use ccache when it is installed; a rebuild after a clean checkout then costs seconds.
# Paths under the source tree's parent are hashed relative to the build folder, and the build
# folder's own name is left out of the debug information's hash, so a clone in another folder
# (CI's fresh clone, a second work tree) hits the same cache entries. The sloppiness lets ccache
# cache files compiled with the precompiled Qt header: GCC finds the .gch through -include, and the
# header is built moments before the files that use it, which ccache otherwise takes for a header
# still being written.
# Depend mode (LUMEROC_CCACHE_DEPEND): ccache keys a result on the compiler's own dependency file
# (-MD, which CMake passes) instead of running the preprocessor first. On a miss (a fresh clone, an
# empty cache: every CI run) the preprocessor run read the precompiled header a second time and
# preprocessed the whole batch, for nothing once the result is stored: a cold build on two cores
# spent 85 CPU seconds more on it (3.5 %); a hit costs the same as before. Its price: a unity batch
# names its files by absolute path, so another clone's batches miss where the preprocessor's key
# would have matched them. Work trees that share one cache can turn it off.
# The inode cache (CCACHE_INODECACHE) keeps each file's hash by device, inode, size and times, so a
# precompiled header (the test programs' is over 250 MB) is hashed once a build instead of once for
# every file compiled with it: on a miss each such file read and hashed it again, about half a second
# of CPU (a fifth of a small test file's compile). A cold build on two cores took 2.6 % less CPU (its
# system time 20 % less) and 20 s less.
option(LUMEROC_CCACHE_DEPEND "Key ccache results on the compiler's dependency files (no preprocessor run on a miss)" ON)
# The settings reach ccache through env(1) where there is one: CMake's own `cmake -E env` costs a
# CMake start (about 20 ms of CPU) for every file compiled.
find_program(LUMEROC_CCACHE ccache)
if(LUMEROC_CCACHE)
  get_filename_component(_lumeroc_ccache_base "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
  find_program(LUMEROC_ENV env)
  if(LUMEROC_ENV)
    set(_lumeroc_env ${LUMEROC_ENV})
  else()
    set(_lumeroc_env ${CMAKE_COMMAND} -E env)
  endif()
  set(_lumeroc_settings CCACHE_BASEDIR=${_lumeroc_ccache_base} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
                        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  if(LUMEROC_CCACHE_DEPEND)
    list(APPEND _lumeroc_settings CCACHE_DEPEND=1)
  endif()
  set(_lumeroc_launcher ${_lumeroc_env} ${_lumeroc_settings} ${LUMEROC_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_lumeroc_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_lumeroc_launcher})
endif()
