# Run at install time: links QUARVEL_FONT_LINK (relative to the prefix) to the
# system's QUARVEL_FONT. As Debian Policy asks of links, the link is relative
# when both lie under the same top-level folder (/usr for the package) and
# absolute otherwise (a prefix in /opt or a home folder).
set(link_path "${CMAKE_INSTALL_PREFIX}/${QUARVEL_FONT_LINK}")
get_filename_component(link_dir "${link_path}" DIRECTORY)
string(REGEX MATCH "^/[^/]*" link_top "${link_path}")
string(REGEX MATCH "^/[^/]*" font_top "${QUARVEL_FONT}")
if(link_top STREQUAL font_top)
    file(RELATIVE_PATH target "${link_dir}" "${QUARVEL_FONT}")
else()
    set(target "${QUARVEL_FONT}")
endif()
set(link "$ENV{DESTDIR}${link_path}")
message(STATUS "Installing: ${link} -> ${target}")
file(REMOVE "${link}")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
