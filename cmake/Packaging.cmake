# Installing the game like a desktop game: the binary, the overrides folder, a desktop entry with its
# icon, AppStream metadata and a man page; CPack turns the same layout into a Debian package.
include(GNUInstallDirs)

set(BLOCKHAT_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${BLOCKHAT_PACKAGING_DIR}/games.blockhat.Blockhat.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/games.blockhat.Blockhat.metainfo.xml
               @ONLY)
configure_file(${BLOCKHAT_PACKAGING_DIR}/blockhat.6 ${CMAKE_BINARY_DIR}/packaging/blockhat.6 @ONLY)

install(TARGETS blockhat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BLOCKHAT_PACKAGING_DIR}/assets-README.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/blockhat/assets
        RENAME README.txt)
install(FILES ${BLOCKHAT_PACKAGING_DIR}/games.blockhat.Blockhat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/games.blockhat.Blockhat.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Man pages are installed compressed, as Debian's policy asks.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/blockhat.6.gz
  COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/blockhat.6 > ${CMAKE_BINARY_DIR}/packaging/blockhat.6.gz
  DEPENDS ${BLOCKHAT_PACKAGING_DIR}/blockhat.6
  COMMENT "Compressing the man page")
add_custom_target(blockhat_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/blockhat.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/blockhat.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn by the art catalog at build time, at the sizes desktops look for.
if(TARGET blockhat-icon)
  foreach(size 48 128 256)
    set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}/blockhat.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
      COMMAND blockhat-icon ${icon} ${size}
      DEPENDS blockhat-icon
      COMMENT "Drawing the ${size} px application icon")
    list(APPEND BLOCKHAT_ICONS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(blockhat_icons ALL DEPENDS ${BLOCKHAT_ICONS})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockhat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Blockhat developers <blockhat@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Block-placement puzzle with square and hexagonal boards")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the binary's own links; the font is read at run time, and libcurl is opened
# at the first fetch of an address (so the binary does not link it and shlibdeps cannot see it); 7.85
# is the first with the protocol limits the fetch sets.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85.0)")
set(CPACK_STRIP_FILES ON)
include(CPack)
