# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
# Installed, the programs find their help and the demo in ../share/brx/ beside bin/ and
# keep the user's files in the user's data folder (platform/program_folder.h).

include(GNUInstallDirs)

set(BRX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/brx)

foreach(program BRX2 BRXEdit brx)
  # The editor and the Qt programs are not in every build.
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${BRX_SHARE_DIR}/help)
install(FILES ${BRX_BIN_DIR}/modules/Demo.kzf ${BRX_BIN_DIR}/modules/Demo.KZG
        DESTINATION ${BRX_SHARE_DIR}/modules)
if(TARGET demo_game)
  install(FILES ${BRX_DEMO_GAME} DESTINATION ${BRX_SHARE_DIR}/Savedgames)
endif()

set(BRX_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
set(BRX_ICON_DIR ${PROJECT_SOURCE_DIR}/resources/icons)
set(BRX_ICON_NAMES brx2)
if(TARGET BRXEdit)
  list(APPEND BRX_ICON_NAMES brxedit)
endif()
foreach(name ${BRX_ICON_NAMES})
  install(FILES ${BRX_DESKTOP_DIR}/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${BRX_ICON_DIR}/${name}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()
install(FILES ${BRX_DESKTOP_DIR}/brx.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The bitmap sizes desktops look for, drawn from the SVGs at build time.
find_program(BRX_RSVG_CONVERT rsvg-convert)
set(BRX_ICON_SIZES 16 24 32 48 64 128 256)
if(BRX_RSVG_CONVERT)
  set(BRX_ICON_PNGS)
  foreach(name ${BRX_ICON_NAMES})
    foreach(size ${BRX_ICON_SIZES})
      set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${BRX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${BRX_ICON_DIR}/${name}.svg
        DEPENDS ${BRX_ICON_DIR}/${name}.svg
        VERBATIM)
      list(APPEND BRX_ICON_PNGS ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
  endforeach()
  add_custom_target(icons ALL DEPENDS ${BRX_ICON_PNGS})
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icons are installed")
endif()

set(CPACK_PACKAGE_NAME brx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Play hex-map board wargames by e-mail")
# One string (a list of strings would be joined with ";"); CPack starts each line after the
# summary with a space and writes an empty line as " .".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "BRX2 plays hex-map board wargames between distant opponents: moves, combats, dice,\n"
    "cards and hidden units are recorded so that the opponent can replay the move from the\n"
    "saved game, which travels as a file or as text in an e-mail.\n"
    "\n"
    "BRXEdit builds the game modules; brx is the command-line companion.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(BRX_PACKAGE_MAINTAINER "BRX developers <brx@localhost>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BRX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are those of the libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The mail hand-off goes through the desktop's mail handler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installed tree and the package, checked as a user's machine would see them.
if(BRX_TESTS AND TARGET BRX2)
  add_test(NAME installed_tree
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check_install.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/install_check)
  set_tests_properties(installed_tree PROPERTIES TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRX_WITH_EDITOR=$<IF:$<TARGET_EXISTS:BRXEdit>,1,0>")
endif()
