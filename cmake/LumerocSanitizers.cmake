# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build (scripts/test turns them on).
if(LUMEROC_SANITIZE)
  set(_lumeroc_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_lumeroc_san})
  add_link_options(${_lumeroc_san})
endif()
