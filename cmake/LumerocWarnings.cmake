# Warnings for our own targets. Call lumeroc_warnings(<target>) on every target we write.
# -Wnon-virtual-dtor: a class with virtual functions is deleted through its base;
# -Woverloaded-virtual: an override hides the base's other overloads; -Wshadow: a local or
# parameter hides a member or an outer name. LUMEROC_WERROR makes every warning an error.
function(lumeroc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-deprecated-declarations
                                           -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)
  if(LUMEROC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
