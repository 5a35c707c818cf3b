# The program's name, description, publisher and copyright for Windows (its files' details, the
# installer, "Apps & features"), read from where the project states them for Linux: the desktop
# entry, the AppStream metainfo's developer and the licence.

# The text after PREFIX on the first line of FILE that starts with it.
function(kalvetra_read_fact variable file prefix)
    file(STRINGS ${file} lines REGEX "^[ \t]*${prefix}" ENCODING UTF-8)
    if(NOT lines)
        message(FATAL_ERROR "${file} has no line starting with \"${prefix}\"")
    endif()
    list(GET lines 0 line)
    string(REGEX REPLACE "^[ \t]*${prefix}" "" value "${line}")
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

set(KALVETRA_DESKTOP_ENTRY ${PROJECT_SOURCE_DIR}/resources/desktop/${KALVETRA_APP_ID}.desktop)
kalvetra_read_fact(KALVETRA_PRODUCT_NAME ${KALVETRA_DESKTOP_ENTRY} "Name=")
kalvetra_read_fact(KALVETRA_SUMMARY ${KALVETRA_DESKTOP_ENTRY} "Comment\\[ru\\]=")
kalvetra_read_fact(KALVETRA_PUBLISHER
    ${PROJECT_SOURCE_DIR}/resources/desktop/${KALVETRA_APP_ID}.metainfo.xml.in "<developer_name>")
string(REGEX REPLACE "</developer_name>.*" "" KALVETRA_PUBLISHER "${KALVETRA_PUBLISHER}")
kalvetra_read_fact(KALVETRA_COPYRIGHT ${PROJECT_SOURCE_DIR}/LICENSE "Copyright ")
string(PREPEND KALVETRA_COPYRIGHT "Copyright ")
