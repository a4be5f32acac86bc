skyrope_bench(rope_hook_bench ${CMAKE_CURRENT_SOURCE_DIR}/RopeHookBench.cpp skyrope_rope)
