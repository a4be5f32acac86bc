# What `cmake --install` puts on a desktop: the game, its assets, its menu entry and its icon
# (the SVG, and PNGs drawn from it at the usual sizes); `cpack -G DEB` wraps the same in a Debian
# package installed under /usr. Saves go to the player's data folder (~/.local/share), never
# beside the installed files.
include(GNUInstallDirs)
install(TARGETS skyrope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SKYROPE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyrope/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/skyrope.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/skyrope.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 32 48 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/skyrope.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
            --output=${icon} ${PROJECT_SOURCE_DIR}/packaging/skyrope.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/skyrope.svg
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(skyrope_icons ALL DEPENDS ${icon_files})

set(CPACK_PACKAGE_NAME skyrope)
set(CPACK_PACKAGE_VENDOR "Skyrope")
set(CPACK_PACKAGE_CONTACT "Skyrope <skyrope@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-finger rope puzzle: wrap the rope, send the dudes")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links, read from it by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
