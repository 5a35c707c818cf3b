# IBM Z, Debian's one big-endian architecture: long double is IEEE binary128.
set(KALVETRA_DEBIAN_ARCH s390x)
set(KALVETRA_GNU_TYPE s390x-linux-gnu)
set(KALVETRA_MULTIARCH s390x-linux-gnu)
set(KALVETRA_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
