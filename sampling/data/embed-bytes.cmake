# Writes a C++ source that holds the bytes of INPUT as the array sampling::${SYMBOL}, with its
# size in ${SYMBOL_SIZE}.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -DSYMBOL_SIZE=name -P embed-bytes.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 24 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
    "#include <cstddef>\n\n"
    "namespace sampling {\n\n"
    "extern const unsigned char ${SYMBOL}[];\n"
    "extern const std::size_t ${SYMBOL_SIZE};\n\n"
    "const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
    "const std::size_t ${SYMBOL_SIZE} = sizeof(${SYMBOL});\n\n"
    "} // namespace sampling\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
