# `cmake --build BUILD --target game_size` prints what a player downloads: the stripped binary and
# its assets, installed into a folder of the build as `cmake --install` would.
add_custom_target(game_size
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/game-size
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${CMAKE_BINARY_DIR}/game-size
          --strip > /dev/null
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${CMAKE_BINARY_DIR}/game-size -P
          ${CMAKE_CURRENT_LIST_DIR}/PrintGameSize.cmake
  DEPENDS skyrope skyrope_assets skyrope_sounds
  COMMENT "Measuring the installed game")
