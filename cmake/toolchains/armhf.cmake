# 32-bit ARM with hardware floating point (Raspberry Pi OS 32-bit): long double is double, and
# there is no 128-bit integer.
set(KALVETRA_DEBIAN_ARCH armhf)
set(KALVETRA_GNU_TYPE arm-linux-gnueabihf)
set(KALVETRA_MULTIARCH arm-linux-gnueabihf)
set(KALVETRA_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
