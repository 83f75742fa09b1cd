# The release packages beside the programs in build/dist: the per-user installer
# Vek-<version>-setup.exe and the portable Vek-<version>.zip (installer/make-packages).
find_program(VEK_MAKENSIS makensis REQUIRED)
find_program(VEK_ZIP zip REQUIRED)
set(VEK_SETUP ${VEK_DIST_DIR}/Vek-${PROJECT_VERSION}-setup.exe)
set(VEK_PORTABLE_ZIP ${VEK_DIST_DIR}/Vek-${PROJECT_VERSION}.zip)
file(GLOB VEK_INSTALLER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/installer/*)
add_custom_command(
    OUTPUT ${VEK_SETUP} ${VEK_PORTABLE_ZIP}
    COMMAND ${CMAKE_SOURCE_DIR}/installer/make-packages ${VEK_DIST_DIR} ${PROJECT_VERSION}
            ${CMAKE_BINARY_DIR}/packages
    DEPENDS vek_chan vekss32 ${VEK_INSTALLER_SOURCES} ${CMAKE_SOURCE_DIR}/src/resources/vek_chan.ico
    COMMENT "Packaging the installer and the portable zip"
    VERBATIM)
add_custom_target(vek_packages ALL DEPENDS ${VEK_SETUP} ${VEK_PORTABLE_ZIP})
