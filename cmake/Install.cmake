# Installing the game and packaging it as a .deb.
#
#   <prefix>/bin/quarvel-memory                      launcher: cds to the data
#                                                    folder, explains start-up codes
#   <prefix>/share/quarvel-memory/quarvel-memory     the game
#   <prefix>/share/quarvel-memory/Media/             its pictures; arial.ttf links
#                                                    to the system's Liberation Sans
#   <prefix>/share/applications/quarvel-memory.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/quarvel-memory.png, and scalable/
#   <prefix>/share/doc/quarvel-memory/copyright
#
# The game reads Media from its working directory, hence the launcher and the
# executable living beside its data rather than in bin/.

include(GNUInstallDirs)

set(QUARVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quarvel-memory)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The launcher finds the data folder relative to itself, so one script serves
# every prefix and an unpacked .deb alike.
file(RELATIVE_PATH DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUARVEL_DATA_DIR})
configure_file(${PACKAGING_DIR}/quarvel-memory.in ${PACKAGING_OUT}/quarvel-memory @ONLY)

# The icon, rasterised from the window icon's SVG at the sizes desktops ask for.
set(ICON_SVG ${CMAKE_SOURCE_DIR}/art/favicon.svg)
set(ICON_SIZES 48 64 128 256)
set(ICON_FILES)
foreach(size IN LISTS ICON_SIZES)
    set(png ${PACKAGING_OUT}/icons/${size}/quarvel-memory.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_OUT}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ICON_SVG}
        DEPENDS ${ICON_SVG}
        COMMENT "icon ${size}x${size}" VERBATIM)
    list(APPEND ICON_FILES ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${ICON_FILES})

install(TARGETS quarvel-memory RUNTIME DESTINATION ${QUARVEL_DATA_DIR})
install(DIRECTORY ${MEDIA_DIR}/ DESTINATION ${QUARVEL_DATA_DIR}/Media
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        PATTERN arial.ttf EXCLUDE)
# The font stays with fonts-liberation, which keeps it up to date and carries
# its licence; the game opens it under its own name through a link.
install(CODE "
    set(font \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUARVEL_DATA_DIR}/Media/arial.ttf\")
    message(STATUS \"Installing: \${font} -> ${LIBERATION_SANS}\")
    file(REMOVE \"\${font}\")
    file(CREATE_LINK \"${LIBERATION_SANS}\" \"\${font}\" SYMBOLIC)
")
install(PROGRAMS ${PACKAGING_OUT}/quarvel-memory DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/quarvel-memory.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS ICON_SIZES)
    install(FILES ${PACKAGING_OUT}/icons/${size}/quarvel-memory.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quarvel-memory.svg)
install(FILES ${PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make package` (cpack -G DEB in a release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvel-memory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quarvel Memory team <quarvel-memory@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player game of pairs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two people share one mouse and take turns on a board of 64 face-down cards.\n\
Find two equal faces to score; the player with the most points when all 32\n\
pairs are found wins. Three difficulties, a bonus and a penalty pair, and\n\
seven illustrated help pages.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# dpkg-shlibdeps names the packages of the libraries the game is linked
# against (SDL 1.2, SDL_image, SDL_ttf, the C and C++ runtimes) the way
# Debian's own packages do; the font is reached through a link, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
