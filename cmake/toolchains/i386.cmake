# 32-bit x86: long double is the x87's extended format, as on amd64, but the C library's maths
# and the compiler's use of the x87 for double are 32-bit x86's own.
set(KALVETRA_DEBIAN_ARCH i386)
set(KALVETRA_GNU_TYPE i686-linux-gnu)
set(KALVETRA_MULTIARCH i386-linux-gnu)
set(KALVETRA_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
