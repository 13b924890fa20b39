# Read by cpack before it makes the .deb (CPACK_PROJECT_CONFIG_FILE): the
# package's date and its Depends.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

# Only umask 022 gives the modes Debian wants and the same bytes every time
# (see the deb target in cmake/Install.cmake).
execute_process(COMMAND sh -c umask OUTPUT_VARIABLE umask OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT umask STREQUAL "0022")
    message(FATAL_ERROR "cpack under umask ${umask}: the package's folders would take their "
                        "modes from it. Pack with `make package` or "
                        "`cmake --build BUILD --target deb`, which use umask 022.")
endif()

# Every entry of the .deb carries SOURCE_DATE_EPOCH as its time (cpack sets it
# on each, and root as each owner), so two builds of one commit are the same
# bytes. Unset, it is the last commit's date; outside a git checkout, the date
# of the changelog's latest entry, as Debian's own package builds take it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_QUARVEL_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT epoch MATCHES "^[0-9]+$")
        execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_QUARVEL_SOURCE_DIR}/packaging/changelog
                                -S Timestamp
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "no date for the package: neither git nor the changelog gave one")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# Depends is what dpkg-shlibdeps finds for the programs, but for SDL 1.2: it
# names the library libsdl1.2debian, which on Debian 12 apt satisfies with
# classic SDL 1.2 although the compatibility shim provides it too (on Debian
# 13 libsdl1.2debian is built from sdl12-compat itself). The game is built and
# tested on sdl12-compat, so the shim comes first, and that group comes first
# of all: apt settles Depends in order, and SDL_image's own dependency on
# libsdl1.2debian would otherwise pick classic SDL before it.

# dpkg-shlibdeps wants to run where a debian/control is.
file(MAKE_DIRECTORY "${CPACK_QUARVEL_WORK_DIR}/debian")
file(WRITE "${CPACK_QUARVEL_WORK_DIR}/debian/control" "")
set(arguments)
foreach(program IN LISTS CPACK_QUARVEL_PROGRAMS)
    list(APPEND arguments "-e${program}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
                WORKING_DIRECTORY "${CPACK_QUARVEL_WORK_DIR}"
                OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
string(REPLACE ", " ";" groups "${found}")
set(sdl "")
set(others "")
foreach(group IN LISTS groups)
    if(group MATCHES "^libsdl1\\.2debian( |$)")
        set(sdl "libsdl1.2-compat-shim | ${group}")
    elseif(group MATCHES "^libsdl1\\.2-compat-shim( |$)")
        set(sdl "${group} | libsdl1.2debian")
    else()
        list(APPEND others "${group}")
    endif()
endforeach()
if(sdl STREQUAL "")
    message(FATAL_ERROR "no SDL 1.2 among the libraries dpkg-shlibdeps found: ${found}")
endif()
list(JOIN others ", " others)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${sdl}, ${others}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
