# The bundled fonts, cut down to the characters the game can show: every character of the scenes,
# templates, resources and translation table, plus printable Latin for numbers and typed names.
# HarfBuzz's subsetter keeps the layout tables the kept glyphs need (Arabic joining forms, kerning).
# Sets skyrope_font_files. Include from cmake/Assets.cmake.
find_program(HB_SUBSET hb-subset REQUIRED)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
# Chinese, Japanese and Korean, which DejaVu cannot draw.
set(WQY_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
# Printable Latin beyond what the texts hold, for numbers and typed names.
set(dejavu_characters 20-7E,A0-17F,2010-2027,2030-203A,20AC,2122)

file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.csv)
set(font_text ${CMAKE_BINARY_DIR}/fonts/shown-text.txt)
add_custom_command(OUTPUT ${font_text}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts ${SKYROPE_ASSET_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E cat ${font_text_sources} > ${font_text}
  DEPENDS ${font_text_sources}
  COMMENT "Collecting the characters the game shows")

# skyrope_subset_font(SOURCE OUTPUT_NAME EXTRA_UNICODES): one font of the game, subset.
set(skyrope_font_files)
function(skyrope_subset_font source name unicodes)
  set(output ${SKYROPE_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${HB_SUBSET} --font-file=${source} --face-index=0 --text-file=${font_text}
            --unicodes+=${unicodes} --layout-features=* --output-file=${output}
    DEPENDS ${font_text} ${source}
    COMMENT "Subsetting fonts/${name}"
    VERBATIM)
  set(skyrope_font_files ${skyrope_font_files} ${output} PARENT_SCOPE)
endfunction()
skyrope_subset_font(${DEJAVU_DIR}/DejaVuSans.ttf DejaVuSans.ttf ${dejavu_characters})
skyrope_subset_font(${DEJAVU_DIR}/DejaVuSans-Bold.ttf DejaVuSans-Bold.ttf ${dejavu_characters})
skyrope_subset_font(${WQY_FONT} wqy-microhei.ttf 20-7E)
