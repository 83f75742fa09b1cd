# The release packages beside the programs in build/dist: the per-user installer
# Vek-<version>-setup.exe and the portable Vek-<version>.zip (installer/make-packages).
find_program(VEK_MAKENSIS makensis REQUIRED)
find_program(VEK_ZIP zip REQUIRED)
set(VEK_SETUP ${VEK_DIST_DIR}/Vek-${PROJECT_VERSION}-setup.exe)
set(VEK_PORTABLE_ZIP ${VEK_DIST_DIR}/Vek-${PROJECT_VERSION}.zip)
file(GLOB VEK_INSTALLER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/installer/*)
# The commit's time, checked on every build and rewritten only when it changed, so a new commit
# remakes the packages and an unchanged one does not.
set(VEK_PACKAGES_EPOCH ${CMAKE_BINARY_DIR}/packages.epoch)
add_custom_target(vek_packages_epoch
    COMMAND ${CMAKE_SOURCE_DIR}/installer/make-packages epoch ${VEK_PACKAGES_EPOCH}
    BYPRODUCTS ${VEK_PACKAGES_EPOCH}
    VERBATIM)
add_custom_command(
    OUTPUT ${VEK_SETUP} ${VEK_PORTABLE_ZIP}
    COMMAND ${CMAKE_SOURCE_DIR}/installer/make-packages ${VEK_DIST_DIR} ${PROJECT_VERSION}
            ${CMAKE_BINARY_DIR}/packages
    DEPENDS vek_chan vekss32 vek_packages_epoch ${VEK_PACKAGES_EPOCH} ${VEK_INSTALLER_SOURCES}
            ${CMAKE_SOURCE_DIR}/src/resources/vek_chan.ico
    COMMENT "Packaging the installer and the portable zip"
    VERBATIM)
add_custom_target(vek_packages ALL DEPENDS ${VEK_SETUP} ${VEK_PORTABLE_ZIP})
add_test(NAME packages.reproducible
         COMMAND ${CMAKE_SOURCE_DIR}/installer/check-reproducible ${VEK_DIST_DIR} ${PROJECT_VERSION})
