# What keeps the build folder's path and the time of the build out of what the build makes, so
# that anyone building the same sources gets the same bytes (tools/check-reproducible.sh).

# The folders' paths that the compiler would write into debug information and __FILE__ go in as
# names relative to the tree; the build folder's, inside the tree or not, as "build". GCC and
# clang take the last matching map, so the more specific one comes last.
add_compile_options(
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)

# rcc's second and later formats record each file's modification time, which a checkout sets to
# the time it was made; the first format has none, and Qt reads it the same way.
set(KALVETRA_RCC_OPTIONS --format-version 1)

# MinGW's linker puts the time of linking into every program's PE header; without it the field is
# 0. (strip, which rewrites the header of every DLL in the zip, takes SOURCE_DATE_EPOCH instead.)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
