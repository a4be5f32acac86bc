# The start-up comparison of bench/StartupTime.sh: a bare SDL program, and the probe that ends a
# program on its Nth present.
add_executable(bare_sdl_startup ${CMAKE_CURRENT_SOURCE_DIR}/BareSdlStartup.cpp)
target_link_libraries(bare_sdl_startup PRIVATE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
skyrope_warnings(bare_sdl_startup)
add_library(first_present_probe SHARED ${CMAKE_CURRENT_SOURCE_DIR}/FirstPresentProbe.cpp)
target_link_libraries(first_present_probe PRIVATE SDL2::SDL2 ${CMAKE_DL_LIBS})
set_target_properties(first_present_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
skyrope_warnings(first_present_probe)
