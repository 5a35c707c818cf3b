# Debian's hardening, as `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives it:
# position-independent executables, stack protection, checked string and memory functions,
# read-only relocations bound at start. Sanitizer and fuzzing builds are for finding faults, not
# for shipping, and the sanitizers check memory their own way, so they are left as they are.
if(KALVETRA_SANITIZE OR KALVETRA_FUZZ)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The checked functions need the optimiser's view of object sizes; without optimisation glibc
# warns and checks nothing.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
