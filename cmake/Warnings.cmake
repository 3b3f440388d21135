# Project-wide warning and sanitizer flags, applied to our own targets through ll_target_defaults().
function(ll_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(LL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(LL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
