# Project-wide warning and sanitizer flags, applied to our own targets through ll_target_defaults().
function(ll_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  else()
    # RapidJSON 1.1's member iterators compare both ways round, which clang flags under C++20.
    target_compile_options(${target} PRIVATE -Wno-ambiguous-reversed-operator)
  endif()
  if(LL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC leaves float-cast-overflow out of "undefined"; a hostile saved match reaches such casts.
set(ll_sanitizers address,undefined,float-cast-overflow)
if(LL_SANITIZE)
  add_compile_options(-fsanitize=${ll_sanitizers} -fno-sanitize-recover=undefined,float-cast-overflow
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ll_sanitizers})
endif()
# The fuzz targets (fuzz/) link libFuzzer's main themselves; everything else is only instrumented.
if(LL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LL_FUZZ needs clang (the fuzz preset uses clang++-14)")
  endif()
  add_compile_options(-O1 -fsanitize=fuzzer-no-link,${ll_sanitizers}
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz-ignorelist.txt)
  add_link_options(-fsanitize=${ll_sanitizers})
endif()
