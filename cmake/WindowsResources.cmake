# What Windows shows of the program: the icon and details of Project1.exe and Project1.com, and
# the installer's source, which names the program as they do.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramFacts.cmake)

# Made in resources/ from the rendered icon, by the target windows_icon.
set(KALVETRA_WINDOWS_ICON ${PROJECT_BINARY_DIR}/resources/kalvetra.ico)

# Puts the icon and the details on TARGET, whose file is FILE_NAME and which Task Manager and
# Properties describe as DESCRIPTION.
function(kalvetra_add_windows_resource target file_name description)
    set(KALVETRA_RC_FILE_NAME ${file_name})
    set(KALVETRA_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${file_name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/app/Project1.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KALVETRA_WINDOWS_ICON})
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} windows_icon)
endfunction()

# The installer's upgrade code, the same in every version: by it a newer version finds an older
# one to replace. tools/windows-msi.sh derives each version's product code from it.
set(KALVETRA_UPGRADE_CODE D3DB0C25-C7B7-42C0-9DE4-E8DD5A2288F9)
# wixl 0.101 finds files only by paths relative to the source's folder.
set(KALVETRA_INSTALLER_SOURCE ${PROJECT_BINARY_DIR}/packaging/Kalvetra.wxs)
get_filename_component(folder ${KALVETRA_INSTALLER_SOURCE} DIRECTORY)
file(RELATIVE_PATH KALVETRA_INSTALLER_ICON ${folder} ${KALVETRA_WINDOWS_ICON})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Kalvetra.wxs.in
    ${KALVETRA_INSTALLER_SOURCE} @ONLY)
