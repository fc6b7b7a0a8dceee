# Linking dominates the test build: about eighty test programs, each linking the static folder
# libraries with sanitizer runtimes and debug information. LLVM's lld (scripts/packages.txt) links
# them several times faster than the default BFD linker; without it, gold (part of binutils) is
# used. LUMEROC_FAST_LINKER=OFF keeps the system's default.
option(LUMEROC_FAST_LINKER "Link with lld (or gold) when available" ON)
if(LUMEROC_FAST_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  find_program(LUMEROC_LLD ld.lld)
  find_program(LUMEROC_GOLD ld.gold)
  if(LUMEROC_LLD)
    add_link_options(-fuse-ld=lld)
  elseif(LUMEROC_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
