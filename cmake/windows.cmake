# Windows i686 build: the two programs, the Windows tests and the end-to-end tests. Test executables
# run under Wine (tools/wine-run) through CTest's cross-compiling emulator.
set(VEK_LIBJPEG_DIR ${CMAKE_SOURCE_DIR}/build/libjpeg-win32 CACHE PATH "libjpeg-turbo built for i686 Windows")
add_library(vek_jpeg STATIC IMPORTED)
set_target_properties(vek_jpeg PROPERTIES IMPORTED_LOCATION ${VEK_LIBJPEG_DIR}/lib/libjpeg.a
                      INTERFACE_INCLUDE_DIRECTORIES ${VEK_LIBJPEG_DIR}/include)
target_link_libraries(vek_picture PUBLIC vek_jpeg)

# One self-contained file per program: no DLL beside it, large-address-aware. No link time in the
# header, so two builds of one commit give the same files.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--large-address-aware -Wl,--no-insert-timestamp
                 $<$<CONFIG:Release>:-s>)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(VEK_DIST_DIR ${CMAKE_SOURCE_DIR}/build/dist)

# The Windows half of each layer: the adapters and the window toolkit in platform/win32, each
# program's windows in its own win32/ folder (the program entries apart).
function(vek_win32_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/win32/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    add_library(vek_${name}_win32 STATIC ${sources})
    target_link_libraries(vek_${name}_win32 PUBLIC ${ARGN})
    target_compile_options(vek_${name}_win32 PRIVATE -Wall -Wextra)
endfunction()
# comdlg32, winmm and comctl32 are bound at their first use (platform/win32/system_library.h,
# common_controls.h), not linked.
vek_win32_library(platform vek_platform gdi32 user32 shell32 advapi32 ole32 msimg32 shlwapi uuid)
vek_win32_library(shell vek_shell vek_platform_win32 uxtheme)
vek_win32_library(saver vek_saver vek_platform_win32 imm32)
# Everything the Windows tests may host: both programs' windows and every adapter.
add_library(vek_win32 INTERFACE)
target_link_libraries(vek_win32 INTERFACE vek_shell_win32 vek_saver_win32 vek_core)

# windres reports no dependencies, so a program's script is rebuilt whenever any resource changes
# (the window templates it includes, ids headers, icons, bitmaps, the manifest, the version).
configure_file(cmake/version.h.in ${CMAKE_BINARY_DIR}/generated/vek_version.h)
file(GLOB VEK_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/*)
list(APPEND VEK_RESOURCE_FILES ${CMAKE_BINARY_DIR}/generated/vek_version.h)
function(vek_program target output rc main)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${VEK_RESOURCE_FILES}")
    add_executable(${target} WIN32 ${main} ${rc})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} PRIVATE ${ARGN} -municode)
    # The link map tells the notices check (installer/check-notices) which libraries went in.
    target_link_options(${target} PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/${output}.map)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX ""
                          RUNTIME_OUTPUT_DIRECTORY ${VEK_DIST_DIR})
endfunction()
vek_program(vek_chan Vek_Chan.exe src/resources/vek_chan.rc src/shell/win32/vek_chan_main.cpp vek_shell_win32)
# windres does not report the scripts a script includes: name the saver's window templates.
set_source_files_properties(src/resources/vekss32.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/resources/option_form.rc;${CMAKE_SOURCE_DIR}/src/resources/option_form_ids.h")
vek_program(vekss32 VekSS32.SCR src/resources/vekss32.rc src/saver/win32/vekss32_main.cpp vek_saver_win32)

# GoogleTest for Windows, compiled from Debian's sources.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(cmake/help.cmake)
include(cmake/installer.cmake)
include(cmake/wine_tests.cmake)
foreach(sub tests/plugins tests/e2e/driver)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${sub}/CMakeLists.txt)
        add_subdirectory(${sub})
    endif()
endforeach()

# The benchmarks, for timing the Windows build under Wine beside the native one (bench/run --wine).
if(VEK_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
    add_subdirectory(bench)
endif()
