# Warnings are errors everywhere in our own code.
function(skyrope_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough)
  # GCC 12 reports impossible overlaps and sizes inside libstdc++'s inlined string concatenation
  # at -O2 and above, and uninitialised members of a std::variant that holds a string (GCC bugs
  # 105329, 105651, 107138); they are not in our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow
      -Wno-maybe-uninitialized)
  endif()
endfunction()
