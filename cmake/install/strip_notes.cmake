# Run at install time after the programs are installed. Stripping leaves the
# compiler's .comment and .note sections; Debian's own packages drop them too.
# QUARVEL_STRIP: the strip program; QUARVEL_STRIPPED: the programs, relative
# to the prefix.
if(CMAKE_INSTALL_DO_STRIP)
    foreach(program IN LISTS QUARVEL_STRIPPED)
        set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}")
        execute_process(COMMAND "${QUARVEL_STRIP}" --remove-section=.comment
                                --remove-section=.note "${path}"
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not strip ${path}")
        endif()
    endforeach()
endif()
