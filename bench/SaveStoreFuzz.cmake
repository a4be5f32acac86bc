# Fuzzes the save file reader with libFuzzer, which only clang has:
#   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DSKYROPE_FUZZ=ON
#   cmake --build build/fuzz --target save_file_fuzz && build/fuzz/bin/save_file_fuzz -max_total_time=60
option(SKYROPE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(SKYROPE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(morva PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  add_executable(save_file_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/SaveStoreFuzz.cpp)
  target_compile_options(save_file_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(save_file_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(save_file_fuzz PRIVATE morva)
  skyrope_warnings(save_file_fuzz)
endif()
