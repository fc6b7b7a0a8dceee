# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build (scripts/test turns them on),
# or ThreadSanitizer (scripts/test-tsan builds the thread-heavy tests with it into build/tsan). The two
# runtimes cannot share a process.
if(LUMEROC_SANITIZE AND LUMEROC_TSAN)
  message(FATAL_ERROR "LUMEROC_SANITIZE and LUMEROC_TSAN exclude each other: configure one build folder for each")
endif()
# The sanitizer build compiles with -Og: the checks stay as they are, the line tables too (GCC keeps
# -Og debuggable), but the tests' hot loops (the engine's fits, the lab's image simulation) no longer
# call every std::array subscript and accessor as a function, which made them several times slower
# than need be; and GCC emits fewer of the inline functions it would otherwise compile for nothing,
# so most files also compile faster than at -O0.
# Three of UndefinedBehaviorSanitizer's checks are left to AddressSanitizer, which reports the same
# faults at run time: a null pointer's dereference (its SEGV report with the stack), an access outside
# an object (every access is checked against the object's bounds) and, on the x86-64 machines the suite
# runs on, a misaligned access does not fault. Their instrumentation at every pointer access was about
# a third of the sanitizer build's compile and most of the programs' size (a source location record and
# a relocation for each check).
if(LUMEROC_SANITIZE)
  set(_lumeroc_san -fsanitize=address,undefined -fno-sanitize=alignment,null,object-size -fno-omit-frame-pointer
                   -fno-sanitize-recover=undefined)
  add_compile_options(${_lumeroc_san} $<$<CONFIG:Debug>:-Og>)
  add_link_options(${_lumeroc_san})
  # The two hundred test programs each link the libraries they exercise, and under the sanitizers a
  # window test came to about 115 MB, the build folder to about 12 GB (a CI machine ran out of disk
  # at the last links). A program is linked at a fixed address (no position-independent executable:
  # its relocation table, a fifth of it, goes; the shared libraries and plug-ins stay as they are) and
  # its line tables are compressed (the sanitizers' reports and the debugger read them as before).
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie> -Wl,--compress-debug-sections=zlib)
  # Tests that time a read at a reader's limit allow for the checks (tests/support/HostileInput.h).
  add_compile_definitions(LUMEROC_SANITIZED_LIBRARIES=1)
endif()

# lumeroc_test_code(<target>): the test programs' own code (their sources, the test main, the shared
# fixtures and their precompiled headers) compiles without the sanitizers. Both stay on everything the
# tests exercise: the program, the daemon, the engine and the lab are libraries and plug-ins, and no
# test program compiles one of their sources itself. The runtimes come with every program (the link
# options), so the system's code inside a test program is checked as before; only a test file's own
# copy of an inline function or template, where the linker takes it for the library's, goes
# unchecked. On GoogleTest's macros, the fixtures and the window runs' scripts the instrumentation was
# a quarter of the test sources' compile (AddressSanitizer; UndefinedBehaviorSanitizer a third before
# it). The precompiled headers and the programs that reuse them get the same options (GCC refuses a
# header built with others).
function(lumeroc_test_code target)
  if(LUMEROC_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
if(LUMEROC_TSAN)
  set(_lumeroc_tsan -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_lumeroc_tsan})
  add_link_options(${_lumeroc_tsan})
  # GCC notes that ThreadSanitizer does not model std::atomic_thread_fence (the engine's handle
  # registry uses fences): everything the registry shares across threads is atomic, so there is
  # nothing for it to miss there.
  add_compile_options(-Wno-tsan)
endif()
