# What the cross builds for Debian's other architectures share, as Debian cross-builds a package:
# the architecture's cross compiler (g++-TRIPLET), its libraries and headers through multiarch
# (/usr/lib/TRIPLET, /usr/include/TRIPLET, installed as PACKAGE:ARCH), its pkg-config, and the
# build machine's moc, rcc and uic. The file of each architecture sets the names, then includes
# this one:
#   KALVETRA_DEBIAN_ARCH  Debian's name of the architecture (arm64)
#   KALVETRA_GNU_TYPE     the compilers' prefix (aarch64-linux-gnu)
#   KALVETRA_MULTIARCH    the folder of its libraries under /usr/lib (aarch64-linux-gnu)
#   KALVETRA_QEMU         the qemu-user program that runs its programs (qemu-aarch64)
#   KALVETRA_NATIVE_LOADER  optional: its dynamic loader, where the build machine may run its
#                         programs itself (/lib/ld-linux.so.2 for i386)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KALVETRA_GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${KALVETRA_GNU_TYPE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KALVETRA_MULTIARCH})
# Debian's pkgconf:ARCH reads the architecture's .pc files only.
set(PKG_CONFIG_EXECUTABLE /usr/bin/${KALVETRA_GNU_TYPE}-pkg-config CACHE FILEPATH "")

# Qt's CMake files of the architecture look for moc, rcc and uic of the same version on the build
# machine: Debian's qt6-base-dev-tools.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE KALVETRA_BUILD_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${KALVETRA_BUILD_MULTIARCH}/cmake)

# The architecture's programs, the tests among them, run under qemu-user. Its C library is the
# multiarch one where that is installed (libc6:ARCH, which Qt for the architecture needs), else the
# cross compiler's own (libc6-ARCH-cross, in /usr/TRIPLET), which builds without Qt use when the
# archive's libc6:ARCH lags behind the build machine's.
if(EXISTS /usr/lib/${KALVETRA_MULTIARCH}/libc.so.6)
    set(KALVETRA_TARGET_ROOT /)
else()
    set(KALVETRA_TARGET_ROOT /usr/${KALVETRA_GNU_TYPE})
endif()
# An architecture whose programs the build machine's processor and kernel run themselves (i386 on
# amd64) needs no emulator: its multiarch dynamic loader, KALVETRA_NATIVE_LOADER, runs here.
set(KALVETRA_EMULATOR ${KALVETRA_QEMU} -L ${KALVETRA_TARGET_ROOT})
if(KALVETRA_NATIVE_LOADER AND KALVETRA_TARGET_ROOT STREQUAL "/")
    execute_process(COMMAND ${KALVETRA_NATIVE_LOADER} --version
        RESULT_VARIABLE KALVETRA_NATIVE_STATUS OUTPUT_QUIET ERROR_QUIET)
    if(KALVETRA_NATIVE_STATUS EQUAL 0)
        set(KALVETRA_EMULATOR "")
    endif()
endif()
# Cached, so that the scripts that run a build's programs (tools/check-package.sh) find it, and
# set anew at every configure: the C library it names changes when the folder's build changes
# between the whole program and the Qt-free fallback.
set(CMAKE_CROSSCOMPILING_EMULATOR "${KALVETRA_EMULATOR}"
    CACHE STRING "The command that runs the architecture's programs; empty where they run natively"
    FORCE)
