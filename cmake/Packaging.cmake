# Installs the program as a desktop application and packs it as a Debian package. The package's
# version, the changelog's latest entry, the manual page and the AppStream release all take the
# version from project() at the top of the tree.
set(KALVETRA_PACKAGE_NAME kalvetra-normal-distribution)
set(KALVETRA_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${KALVETRA_PACKAGE_NAME})
set(KALVETRA_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${KALVETRA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon in the hicolor theme: its drawing as the scalable one, and each size rendered from it.
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/kalvetra.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${KALVETRA_APP_ID}.svg)
foreach(size IN LISTS KALVETRA_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/resources/icon/kalvetra-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${KALVETRA_APP_ID}.png)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${KALVETRA_APP_ID}.metainfo.xml.in
    ${KALVETRA_PACKAGING_OUT}/${KALVETRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KALVETRA_PACKAGING_OUT}/${KALVETRA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the changelog and the manual page compressed at the highest level and without a
# time stamp, so that the same sources give the same package.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${KALVETRA_PACKAGING_OUT}/changelog
    @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/Project1.1.in ${KALVETRA_PACKAGING_OUT}/Project1.1
    @ONLY)
set(KALVETRA_COMPRESSED_DOCS)
foreach(document changelog Project1.1)
    add_custom_command(
        OUTPUT ${KALVETRA_PACKAGING_OUT}/${document}.gz
        COMMAND gzip -9 -n -k -f ${document}
        WORKING_DIRECTORY ${KALVETRA_PACKAGING_OUT}
        DEPENDS ${KALVETRA_PACKAGING_OUT}/${document}
        VERBATIM)
    list(APPEND KALVETRA_COMPRESSED_DOCS ${KALVETRA_PACKAGING_OUT}/${document}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${KALVETRA_COMPRESSED_DOCS})
install(FILES ${KALVETRA_PACKAGING_OUT}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${KALVETRA_PACKAGE_DOCDIR})
install(FILES ${KALVETRA_PACKAGING_OUT}/Project1.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KALVETRA_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR Kalvetra)
set(CPACK_PACKAGE_CONTACT "Kalvetra <reklama@kalvetra.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lists pseudo-random values from the normal distribution")
# Debian's extended description: CPack begins each line with a space in the control file and
# writes an empty line as the paragraph break " .".
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program in Russian. A banner window with a short slideshow\n\
leads to the main window, where a count and a press of a button fill a list\n\
with that many values from the normal distribution with mean 0 and standard\n\
deviation 0.3, every value within [-1, 1], written with the locale's decimal\n\
separator.\n\
\n\
The command Project1 --count N --seed S writes the same list to standard\n\
output without a window; a given seed always gives the same list.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripping, which CPACK_STRIP_FILES asks of the install rules as `cmake --install --strip` does,
# leaves the toolchain's version notes in the .comment section; they go from every installed
# program too. Rules of this file run after those of every folder, so the list of installed files
# is complete here.
install(CODE "set(KALVETRA_OBJCOPY \"${CMAKE_OBJCOPY}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            file(READ "$ENV{DESTDIR}${installed}" magic LIMIT 4 HEX)
            if(magic STREQUAL "7f454c46")
                execute_process(COMMAND "${KALVETRA_OBJCOPY}" --remove-section=.comment
                                        "$ENV{DESTDIR}${installed}"
                                COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()
]])
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's package is for the architecture it was built for (cmake/toolchains), not dpkg's.
if(KALVETRA_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KALVETRA_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps names the Qt run-time packages the binary links against; Qt's JPEG reader, which
# decodes the banner's pictures, comes with them and brings libjpeg. Liberation
# Sans is what the windows were laid out with; without DejaVu a bare system's default sans-serif
# face is Liberation Mono, and message boxes would come out monospaced. Qt's translations put its
# standard texts (context menus, the save dialog, message-box buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n")
# Qt's Wayland platform: on a Wayland desktop (GNOME's and KDE's by default) the windows then run
# natively rather than through Xwayland, and where a desktop has no X at all, they run.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
