# 64-bit ARM (Raspberry Pi OS 64-bit, ARM servers): long double is IEEE binary128.
set(KALVETRA_DEBIAN_ARCH arm64)
set(KALVETRA_GNU_TYPE aarch64-linux-gnu)
set(KALVETRA_MULTIARCH aarch64-linux-gnu)
set(KALVETRA_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
