skyrope_bench(render_bench ${CMAKE_CURRENT_SOURCE_DIR}/RenderBench.cpp stage_sdl)
# Draws the game's own sprites and fonts.
add_dependencies(render_bench skyrope_assets)
