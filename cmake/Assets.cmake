# The game finds its assets beside its binary: bin/assets after a build,
# share/skyrope/assets after an install.
set(SKYROPE_ASSET_DIR ${CMAKE_BINARY_DIR}/bin/assets)
include(${CMAKE_CURRENT_LIST_DIR}/Fonts.cmake)
add_custom_target(skyrope_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${SKYROPE_ASSET_DIR}
  DEPENDS ${skyrope_font_files}
  COMMENT "Copying assets")
