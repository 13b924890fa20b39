# Installing the game and packaging it as a .deb, in Debian's layout for games:
#
#   <prefix>/games/quarvel-memory                     launcher: options, then the
#                                                     game from its data folder;
#                                                     explains failed starts
#   <prefix>/lib/games/quarvel-memory/quarvel-memory  the game
#   <prefix>/lib/games/quarvel-memory/fit-scale       measures the screen for
#                                                     the launcher's --scale and
#                                                     --fullscreen
#   <prefix>/share/games/quarvel-memory/Media/        its pictures; arial.ttf links
#                                                     to the system's Liberation Sans
#   <prefix>/share/applications/quarvel-memory.desktop
#   <prefix>/share/metainfo/org.example.quarvel_memory.metainfo.xml
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/quarvel-memory.png, and scalable/
#   <prefix>/share/man/man6/quarvel-memory.6.gz
#   <prefix>/share/doc/quarvel-memory/copyright, changelog.gz
#
# The game reads Media from its working directory; the launcher changes to the
# data folder before it starts the game.

include(GNUInstallDirs)

set(QUARVEL_GAMES_DIR games)
set(QUARVEL_LIB_DIR lib/games/quarvel-memory)
set(QUARVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/quarvel-memory)
set(QUARVEL_METAINFO org.example.quarvel_memory.metainfo.xml)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The launcher's helper for --scale and --fullscreen: measures the screen.
add_library(window_scale STATIC packaging/window_scale.cpp)
target_link_libraries(window_scale PUBLIC quarvel)
add_executable(fit-scale packaging/fit_scale.cpp)
target_link_libraries(fit-scale PRIVATE window_scale)

# The launcher finds the game and its data relative to itself, so one script
# serves every prefix.
file(RELATIVE_PATH DATA_FROM_BIN /prefix/${QUARVEL_GAMES_DIR} /prefix/${QUARVEL_DATA_DIR})
file(RELATIVE_PATH LIB_FROM_BIN /prefix/${QUARVEL_GAMES_DIR} /prefix/${QUARVEL_LIB_DIR})
configure_file(${PACKAGING_DIR}/quarvel-memory.in ${PACKAGING_OUT}/quarvel-memory @ONLY)
# The manual page and the AppStream release carry the project's version, as
# the launcher, the package and the About picture do.
configure_file(${PACKAGING_DIR}/quarvel-memory.6.in ${PACKAGING_OUT}/quarvel-memory.6 @ONLY)
configure_file(${PACKAGING_DIR}/${QUARVEL_METAINFO}.in ${PACKAGING_OUT}/${QUARVEL_METAINFO} @ONLY)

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

# Manual page and changelog compressed as Debian wants them: the most, and
# without a name or time stamp, so a rebuild makes the same bytes.
find_program(GZIP gzip REQUIRED)
set(GZIPPED)
foreach(pair "${PACKAGING_OUT}/quarvel-memory.6|quarvel-memory.6.gz"
             "${PACKAGING_DIR}/changelog|changelog.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 gz)
    add_custom_command(OUTPUT ${PACKAGING_OUT}/${gz}
        COMMAND ${GZIP} -9nc ${source} > ${PACKAGING_OUT}/${gz}
        DEPENDS ${source}
        COMMENT "${gz}")
    list(APPEND GZIPPED ${PACKAGING_OUT}/${gz})
endforeach()
add_custom_target(docs ALL DEPENDS ${GZIPPED})

install(TARGETS quarvel-memory fit-scale RUNTIME DESTINATION ${QUARVEL_LIB_DIR})
# What `strip` alone leaves (compiler notes): Debian strips these too.
install(CODE "set(QUARVEL_STRIP \"${CMAKE_STRIP}\")
              set(QUARVEL_STRIPPED \"${QUARVEL_LIB_DIR}/quarvel-memory;${QUARVEL_LIB_DIR}/fit-scale\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install/strip_notes.cmake)

install(DIRECTORY ${MEDIA_DIR}/ DESTINATION ${QUARVEL_DATA_DIR}/Media
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        PATTERN arial.ttf EXCLUDE)
# The font stays with fonts-liberation, which keeps it up to date and carries
# its licence; the game opens it under its own name through a link.
install(CODE "set(QUARVEL_FONT \"${LIBERATION_SANS}\")
              set(QUARVEL_FONT_LINK \"${QUARVEL_DATA_DIR}/Media/arial.ttf\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install/font_link.cmake)

install(PROGRAMS ${PACKAGING_OUT}/quarvel-memory DESTINATION ${QUARVEL_GAMES_DIR})
install(FILES ${PACKAGING_DIR}/quarvel-memory.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${QUARVEL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ICON_SIZES)
    install(FILES ${PACKAGING_OUT}/icons/${size}/quarvel-memory.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quarvel-memory.svg)
install(FILES ${PACKAGING_OUT}/quarvel-memory.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_INSTALL_PREFIX /usr)
# Installs see the real prefix (/usr) rather than the staging folder, so the
# font link is made relative to where it will be.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
# Depends: what dpkg-shlibdeps finds for the programs (SDL 1.2, SDL_image,
# SDL_ttf, the C and C++ runtimes), with the SDL 1.2 the game is tested on put
# first (cmake/DebPackage.cmake, run by cpack), and the font, which is reached
# through a link rather than linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Started on Wayland alone, SDL 2 draws the window's title bar and close
# button only through this plugin of its decoration library.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
set(CPACK_QUARVEL_PROGRAMS "${CMAKE_BINARY_DIR}/quarvel-memory;${CMAKE_BINARY_DIR}/fit-scale")
set(CPACK_QUARVEL_WORK_DIR ${CMAKE_BINARY_DIR}/shlibdeps)
set(CPACK_QUARVEL_SOURCE_DIR ${CMAKE_SOURCE_DIR}) # for the package's date
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/DebPackage.cmake)
include(CPack)
# `make package` packs through this target: cpack under umask 022, as
# Debian's own package builds run, whatever the caller's umask. The folders
# in the package, and the .deb's own members, take their modes from it: under
# umask 077 they would be 0700 (nobody but root could start the game) and the
# bytes would differ. cmake/DebPackage.cmake refuses any other umask.
add_custom_target(deb COMMAND sh -c "umask 022 && exec \"$0\" -G DEB" ${CMAKE_CPACK_COMMAND}
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
