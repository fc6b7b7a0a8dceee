# Warnings for our own targets. Call lumeroc_warnings(<target>) on every target we write.
function(lumeroc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-deprecated-declarations)
endfunction()
