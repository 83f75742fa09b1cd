# The changer's Japanese help, Vek_chan.chm in build/dist beside the programs, compiled from help/.
find_program(VEK_CHMCMD chmcmd REQUIRED)
set(VEK_HELP_FILE ${VEK_DIST_DIR}/Vek_chan.chm)
file(GLOB VEK_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
add_custom_command(
    OUTPUT ${VEK_HELP_FILE}
    COMMAND ${CMAKE_SOURCE_DIR}/help/build-chm ${CMAKE_SOURCE_DIR}/installer/THIRD-PARTY-NOTICES.txt
            ${VEK_HELP_FILE} ${CMAKE_BINARY_DIR}/help
    DEPENDS ${VEK_HELP_SOURCES} ${CMAKE_SOURCE_DIR}/installer/THIRD-PARTY-NOTICES.txt
    COMMENT "Compiling the help file"
    VERBATIM)
add_custom_target(vek_help ALL DEPENDS ${VEK_HELP_FILE})
# Read back with a CHM reader of its own: every topic the programs open is in the file and in its
# table of contents.
add_test(NAME help.contents_name_every_topic
         COMMAND ${CMAKE_SOURCE_DIR}/help/check-chm ${VEK_HELP_FILE} ${CMAKE_SOURCE_DIR}/src/shell/help_topics.cpp)
