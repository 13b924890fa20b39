# What Debian builds its packages with (dpkg-buildflags' hardening features:
# fortify, stack protector, format checks, relro, bind-now, PIE), for every
# build but the sanitized one, whose run-time checks these would get in the
# way of. Fortify needs the optimiser, so Debug builds go without it.
if(QUARVEL_SANITIZE)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
