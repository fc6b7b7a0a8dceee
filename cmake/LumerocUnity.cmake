# Unity builds, per folder: lumeroc_unity_folder() at the top of a folder's CMakeLists.txt compiles
# the sources of every target made there (and in its subfolders) in batches of LUMEROC_UNITY_BATCH
# files, one compiler run per batch. A run of the sanitizer build spends most of its time on what
# every file repeats (headers, and the inline functions they instantiate, which -O0 emits again in
# every file), so a batch costs little more than one of its files.
# A folder opts in only once its files are known to live together: no two with the same name at
# file scope (static functions, anonymous namespaces, macros left defined). A file that cannot share
# a batch gets SKIP_UNITY_BUILD_INCLUSION. LUMEROC_UNITY=OFF compiles every file on its own (to find
# such a clash). A batch names its files by absolute path: ccache hits another work tree's batches
# only with LUMEROC_CCACHE_DEPEND=OFF, where it keys them on their preprocessed text, whose paths
# CCACHE_BASEDIR makes relative (LumerocCcache.cmake).
option(LUMEROC_UNITY "Compile the folders that opt in as unity batches" ON)
# 32 files: most folders are one batch a target. Against 8, a cold build of the tree took 4 % less CPU
# (its batches 6 % less): what files repeat is compiled once for more of them. A change to one file
# recompiles its whole batch.
set(LUMEROC_UNITY_BATCH 32 CACHE STRING "Files per unity batch")

# GCC's -Wsubobject-linkage is meant for headers; in a batch every file is an included one, so a
# test fixture in an anonymous namespace would be reported. It is off in the folders with batches.
macro(lumeroc_unity_folder)
  if(LUMEROC_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${LUMEROC_UNITY_BATCH})
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endmacro()

# lumeroc_unity_alone(<file>...): files of the calling folder that are compiled on their own, outside
# the batches (a name at file scope that another file of the target uses too, or system headers
# whose macros would break the files after them: X11's None, Status, Bool).
function(lumeroc_unity_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# lumeroc_file_by_file_pch(<target> <header>...): a precompiled header for a library whose files
# compile one by one (no batches: it is linked into several shared libraries that one process loads
# together). Each of its files parsed the same standard, Little CMS and Qt Core headers again, about
# a third of the file's compile. Called once the target's sources are all known. Files with options
# of their own (-O2, other floating-point rules) compile without it: GCC refuses a header built with
# other such options, and GCC 12 crashes on an -Og header in an -O2 file.
function(lumeroc_file_by_file_pch target)
  if(NOT LUMEROC_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
  get_target_property(_sources ${target} SOURCES)
  foreach(_source IN LISTS _sources)
    get_source_file_property(_options ${_source} COMPILE_OPTIONS)
    if(_options)
      set_source_files_properties(${_source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
