# Tests that run under Wine. A fixture starts the rig (a fresh prefix, Xvfb, a persistent wineserver)
# once per ctest run and stops it at the end; the tests share the prefix's registry and Windows folder,
# so they take one lock and run one at a time.
add_test(NAME wine.rig.start COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-rig start 800x600)
add_test(NAME wine.rig.stop COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-rig stop)
set_tests_properties(wine.rig.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 180)
set_tests_properties(wine.rig.stop PROPERTIES FIXTURES_CLEANUP wine)
# A second rig whose display has 256 colours with a palette, for the tests named "...OnAPaletteScreen".
set(VEK_PALETTE_RIG ${CMAKE_BINARY_DIR}/wine-palette)
add_test(NAME wine.palette_rig.start COMMAND env VEK_WINE_DIR=${VEK_PALETTE_RIG} ${CMAKE_SOURCE_DIR}/tools/wine-rig
                                             start 800x600 8)
add_test(NAME wine.palette_rig.stop COMMAND env VEK_WINE_DIR=${VEK_PALETTE_RIG} ${CMAKE_SOURCE_DIR}/tools/wine-rig stop)
set_tests_properties(wine.palette_rig.start PROPERTIES FIXTURES_SETUP wine_palette TIMEOUT 180)
set_tests_properties(wine.palette_rig.stop PROPERTIES FIXTURES_CLEANUP wine_palette)
# A third rig with two monitors and no virtual desktop, for the tests named "...OnTwoMonitors".
set(VEK_MONITORS_RIG ${CMAKE_BINARY_DIR}/wine-monitors)
add_test(NAME wine.monitors_rig.start COMMAND env VEK_WINE_DIR=${VEK_MONITORS_RIG} ${CMAKE_SOURCE_DIR}/tools/wine-rig
                                              start two-monitors)
add_test(NAME wine.monitors_rig.stop COMMAND env VEK_WINE_DIR=${VEK_MONITORS_RIG} ${CMAKE_SOURCE_DIR}/tools/wine-rig stop)
set_tests_properties(wine.monitors_rig.start PROPERTIES FIXTURES_SETUP wine_monitors TIMEOUT 180)
set_tests_properties(wine.monitors_rig.stop PROPERTIES FIXTURES_CLEANUP wine_monitors)

include(GoogleTest)
# The tests of `tests` whose names match `pattern` run in the rig of `fixture`, kept in `rig`.
function(vek_rig_tests tests pattern fixture rig)
    list(FILTER tests INCLUDE REGEX "${pattern}")
    if(tests)
        set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED ${fixture} RESOURCE_LOCK ${fixture}_prefix
                             ENVIRONMENT "VEK_DIST_DIR=${VEK_DIST_DIR};VEK_BUILD_DIR=${CMAKE_BINARY_DIR};VEK_WINE_DIR=${rig}")
    endif()
endfunction()

# Registers each TEST of a Windows GoogleTest executable as one ctest test under Wine.
function(vek_wine_tests target prefix)
    gtest_add_tests(TARGET ${target} TEST_PREFIX "${prefix}." TEST_LIST tests)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_prefix TIMEOUT 300
                         ENVIRONMENT "VEK_DIST_DIR=${VEK_DIST_DIR};VEK_BUILD_DIR=${CMAKE_BINARY_DIR}")
    vek_rig_tests("${tests}" "OnAPaletteScreen" wine_palette ${VEK_PALETTE_RIG})
    vek_rig_tests("${tests}" "OnTwoMonitors" wine_monitors ${VEK_MONITORS_RIG})
    # The tests named "...OnBattery" run beside a fake battery that they switch (tools/wine-run).
    list(FILTER tests INCLUDE REGEX "OnBattery")
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "VEK_FAKE_BATTERY=1")
    endif()
endfunction()

file(GLOB VEK_WIN32_TEST_SOURCES CONFIGURE_DEPENDS tests/win32/*.cpp tests/win32/*.rc)
# The main window is hosted in-process on the fakes, from its own template.
list(APPEND VEK_WIN32_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/fakes.cpp
     ${CMAKE_SOURCE_DIR}/src/resources/main_window.rc ${CMAKE_SOURCE_DIR}/src/resources/main_menu.rc)
# windres finds the pictures that a script names in its include folders.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/win32/program_pictures.rc PROPERTIES
                            INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/resources)
# The resampler's kernels are compared in the Windows build's own code too, and the row ring runs on the
# system's locks.
list(APPEND VEK_WIN32_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/resample_kernels_test.cpp
     ${CMAKE_SOURCE_DIR}/tests/unit/threaded_row_sink_test.cpp)
if(VEK_WIN32_TEST_SOURCES)
    add_executable(vek_win32_tests ${VEK_WIN32_TEST_SOURCES})
    target_include_directories(vek_win32_tests PRIVATE tests)
    # The tests make sample forms with common controls themselves.
    target_link_libraries(vek_win32_tests PRIVATE vek_win32 vek_e2e_driver gtest_main comctl32)
    vek_wine_tests(vek_win32_tests win32)
endif()

file(GLOB VEK_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(VEK_E2E_SOURCES)
    add_executable(vek_e2e_tests ${VEK_E2E_SOURCES} tests/support/bmp_builder.cpp)
    target_include_directories(vek_e2e_tests PRIVATE tests ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(vek_e2e_tests PRIVATE vek_e2e_driver gtest_main ole32 uuid shell32)
    # The tests drive the real programs and their packages, so those are built first.
    add_dependencies(vek_e2e_tests vek_chan vekss32 vek_packages)
    vek_wine_tests(vek_e2e_tests e2e)
endif()

# The pictures of the system codecs' tests, made at build time beside the Windows tests.
set(VEK_CODEC_PICTURES ${CMAKE_BINARY_DIR}/codec_pictures)
add_custom_command(OUTPUT ${VEK_CODEC_PICTURES}/alpha.png
                   COMMAND sh ${CMAKE_SOURCE_DIR}/tests/win32/make_codec_pictures ${VEK_CODEC_PICTURES}
                   DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/make_codec_pictures VERBATIM)
add_custom_target(vek_codec_pictures DEPENDS ${VEK_CODEC_PICTURES}/alpha.png)
if(TARGET vek_win32_tests)
    add_dependencies(vek_win32_tests vek_codec_pictures)
endif()
