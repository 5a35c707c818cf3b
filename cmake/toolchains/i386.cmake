# 32-bit x86: long double is the x87's extended format, as on amd64, but double arithmetic is the
# x87's too unless SSE2 is asked for. The x87 rounds each double operation first to its 64-bit
# significand and then again to 53 bits, so that reading a value's line back (ListedValue,
# ReadListValues) and the histogram's bin edges come out one unit in the last place off for some
# values. SSE2's double arithmetic is IEEE double's, as on every other architecture; it needs a
# Pentium 4 or Athlon 64 or later, where Debian's i386 baseline (i686) does not assume one.
set(KALVETRA_DEBIAN_ARCH i386)
set(KALVETRA_GNU_TYPE i686-linux-gnu)
set(KALVETRA_MULTIARCH i386-linux-gnu)
set(KALVETRA_QEMU qemu-i386)
# The build machine runs i386 programs itself where it is amd64 with the kernel's 32-bit support.
set(KALVETRA_NATIVE_LOADER /lib/ld-linux.so.2)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
