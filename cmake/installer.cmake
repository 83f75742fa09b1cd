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
# The build fails when a library linked into a program has no notice in the release.
set(VEK_NOTICES ${CMAKE_SOURCE_DIR}/installer/THIRD-PARTY-NOTICES.txt)
set(VEK_LINK_MAPS ${CMAKE_BINARY_DIR}/Vek_Chan.exe.map ${CMAKE_BINARY_DIR}/VekSS32.SCR.map)
set(VEK_NOTICES_CHECKED ${CMAKE_BINARY_DIR}/notices.checked)
add_custom_command(
    OUTPUT ${VEK_NOTICES_CHECKED}
    COMMAND ${CMAKE_SOURCE_DIR}/installer/check-notices ${VEK_NOTICES} ${VEK_LINK_MAPS}
    COMMAND ${CMAKE_COMMAND} -E touch ${VEK_NOTICES_CHECKED}
    DEPENDS vek_chan vekss32 ${VEK_NOTICES} ${CMAKE_SOURCE_DIR}/installer/check-notices
    COMMENT "Checking that every linked library has its notice"
    VERBATIM)
add_custom_command(
    OUTPUT ${VEK_SETUP} ${VEK_PORTABLE_ZIP}
    COMMAND ${CMAKE_SOURCE_DIR}/installer/make-packages ${VEK_DIST_DIR} ${PROJECT_VERSION}
            ${CMAKE_BINARY_DIR}/packages
    DEPENDS vek_chan vekss32 ${VEK_HELP_FILE} ${VEK_NOTICES_CHECKED} vek_packages_epoch ${VEK_PACKAGES_EPOCH} ${VEK_INSTALLER_SOURCES}
            ${CMAKE_SOURCE_DIR}/src/resources/vek_chan.ico
    COMMENT "Packaging the installer and the portable zip"
    VERBATIM)
add_custom_target(vek_packages ALL DEPENDS ${VEK_SETUP} ${VEK_PORTABLE_ZIP})
# The check refuses a program that links a library it has no notice for.
add_test(NAME packages.notices_refuse_unknown_library
         COMMAND bash -c "sed 's#/libpthread\\.a(#/libunknown.a(#' \"$1\" >\"$2\" && ! \"$3\" \"$4\" \"$2\""
                 _ ${CMAKE_BINARY_DIR}/Vek_Chan.exe.map ${CMAKE_BINARY_DIR}/unknown-library.map
                 ${CMAKE_SOURCE_DIR}/installer/check-notices ${VEK_NOTICES})
# The portable zip carries the notices, with the sentence the IJG licence asks for.
add_test(NAME packages.zip_carries_notices
         COMMAND bash -c "unzip -p \"$1\" THIRD-PARTY-NOTICES.txt | grep -q 'Independent JPEG Group'"
                 _ ${VEK_PORTABLE_ZIP})
add_test(NAME packages.reproducible
         COMMAND ${CMAKE_SOURCE_DIR}/installer/check-reproducible ${VEK_DIST_DIR} ${PROJECT_VERSION})
