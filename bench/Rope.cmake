skyrope_bench(rope_bench ${CMAKE_CURRENT_SOURCE_DIR}/RopeBench.cpp skyrope_rope)
