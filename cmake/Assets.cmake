# The game finds its assets beside its binary: bin/assets after a build,
# share/skyrope/assets after an install.
set(SKYROPE_ASSET_DIR ${CMAKE_BINARY_DIR}/bin/assets)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
# Chinese, Japanese and Korean, which DejaVu cannot draw.
set(WQY_DIR /usr/share/fonts/truetype/wqy)
add_custom_target(skyrope_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${SKYROPE_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SKYROPE_ASSET_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${DEJAVU_DIR}/DejaVuSans.ttf ${DEJAVU_DIR}/DejaVuSans-Bold.ttf ${WQY_DIR}/wqy-microhei.ttc
          ${SKYROPE_ASSET_DIR}/fonts
  COMMENT "Copying assets")
