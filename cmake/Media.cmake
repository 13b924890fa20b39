# Builds the Media folder beside the executable from our own sources: every
# art/<path>.svg (or .svg.in) becomes Media/<path>.png and, four times as
# large, its master Media/4x/<path>.png, which the game draws from at other
# sizes than 800x600 (draw/shown_pictures.h); the icon becomes a BMP, and the
# font is Liberation Sans (Arial's metrics) under the name the game opens.
# Every PNG is written again for fast decoding (tools/png_recode.cpp).

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_file(LIBERATION_SANS LiberationSans-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation /usr/share/fonts/liberation
          REQUIRED NO_DEFAULT_PATH)

set(MEDIA_DIR ${CMAKE_BINARY_DIR}/Media)
set(ART_DIR ${CMAKE_SOURCE_DIR}/art)

# Writes a picture SDL_image can read as the BMP SDL_LoadBMP wants.
add_executable(png2bmp tools/png2bmp.cpp)
target_link_libraries(png2bmp PRIVATE PkgConfig::SDL)
find_package(ZLIB REQUIRED)
add_executable(png_recode tools/png_recode.cpp)
target_link_libraries(png_recode PRIVATE PkgConfig::SDL ZLIB::ZLIB)

# The background drifts under the menu and is enlarged from its own pixels
# at other sizes: a master of it would be too large to draw from.
set(NO_MASTER Images/background.svg)

# The window icon, large enough for a 64-px taskbar entry on a doubled screen;
# desktops scale it down for smaller ones.
set(WINDOW_ICON_SIZE 128)

# Rasterises the picture art/<svg>, read from `source`, into Media.
set(MEDIA_FILES)
function(add_picture svg source)
    string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
    if(svg STREQUAL "favicon.svg")
        set(out ${MEDIA_DIR}/favicon.bmp)
        set(tmp ${CMAKE_BINARY_DIR}/favicon.png)
        add_custom_command(OUTPUT ${out}
            COMMAND ${RSVG_CONVERT} -w ${WINDOW_ICON_SIZE} -h ${WINDOW_ICON_SIZE} -o ${tmp} ${source}
            COMMAND png2bmp ${tmp} ${out}
            DEPENDS ${source} png2bmp
            COMMENT "Media/favicon.bmp" VERBATIM)
        list(APPEND MEDIA_FILES ${out})
    else()
        set(zooms 1)
        if(NOT svg IN_LIST NO_MASTER)
            list(APPEND zooms 4)
        endif()
        foreach(zoom IN LISTS zooms)
            if(zoom EQUAL 1)
                set(out ${MEDIA_DIR}/${png})
                set(name Media/${png})
            else()
                set(out ${MEDIA_DIR}/${zoom}x/${png})
                set(name Media/${zoom}x/${png})
            endif()
            string(MAKE_C_IDENTIFIER ${name} tmpname)
            set(tmp ${CMAKE_BINARY_DIR}/art-raster/${tmpname}.png)
            get_filename_component(outdir ${out} DIRECTORY)
            add_custom_command(OUTPUT ${out}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir} ${CMAKE_BINARY_DIR}/art-raster
                COMMAND ${RSVG_CONVERT} -z ${zoom} -o ${tmp} ${source}
                COMMAND png_recode ${tmp} ${out}
                DEPENDS ${source} png_recode
                COMMENT "${name}" VERBATIM)
            list(APPEND MEDIA_FILES ${out})
        endforeach()
    endif()
    set(MEDIA_FILES ${MEDIA_FILES} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS RELATIVE ${ART_DIR} ${ART_DIR}/*.svg)
list(FILTER ART_SOURCES EXCLUDE REGEX "^tools/")
foreach(svg IN LISTS ART_SOURCES)
    add_picture(${svg} ${ART_DIR}/${svg})
endforeach()
# A picture that carries a fact of the build (the About panel's version) is a
# template, art/<path>.svg.in, filled in here before it is rasterised.
file(GLOB_RECURSE ART_TEMPLATES CONFIGURE_DEPENDS RELATIVE ${ART_DIR} ${ART_DIR}/*.svg.in)
foreach(template IN LISTS ART_TEMPLATES)
    string(REGEX REPLACE "\\.in$" "" svg ${template})
    configure_file(${ART_DIR}/${template} ${CMAKE_BINARY_DIR}/art/${svg} @ONLY)
    add_picture(${svg} ${CMAKE_BINARY_DIR}/art/${svg})
endforeach()

add_custom_command(OUTPUT ${MEDIA_DIR}/arial.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${LIBERATION_SANS} ${MEDIA_DIR}/arial.ttf
    DEPENDS ${LIBERATION_SANS}
    COMMENT "Media/arial.ttf" VERBATIM)
list(APPEND MEDIA_FILES ${MEDIA_DIR}/arial.ttf)

add_custom_target(media ALL DEPENDS ${MEDIA_FILES})
