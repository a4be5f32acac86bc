skyrope_bench(save_store_bench ${CMAKE_CURRENT_SOURCE_DIR}/SaveStoreBench.cpp morva)
