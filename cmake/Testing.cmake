# Discovers a GoogleTest binary's tests and runs each with the given environment.
# gtest_discover_tests(PROPERTIES ENVIRONMENT ...) keeps only the first variable in CMake 3.25, so
# the variables travel on the command line instead, through `cmake -E env`.
include(GoogleTest)
function(ll_discover_tests target)
  cmake_parse_arguments(ARG "" "" "ENV;EXTRA" ${ARGN})
  if(ARG_ENV)
    set_target_properties(${target} PROPERTIES
                          CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ARG_ENV}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARG_EXTRA})
endfunction()
