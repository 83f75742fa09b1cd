# Native build: the portable core, its unit tests (under ASan and UBSan unless VEK_SANITIZE is off),
# and, in a separate tree, the benchmarks.
option(VEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
if(VEK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_package(GTest REQUIRED)
find_package(JPEG REQUIRED)
target_link_libraries(vek_picture PUBLIC JPEG::JPEG)

file(GLOB VEK_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
file(GLOB VEK_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(vek_unit_tests ${VEK_UNIT_SOURCES} ${VEK_SUPPORT_SOURCES})
target_include_directories(vek_unit_tests PRIVATE tests)
target_link_libraries(vek_unit_tests PRIVATE vek_core GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(vek_unit_tests TEST_PREFIX "unit." DISCOVERY_TIMEOUT 60)

# The layer check itself, on small trees of its own.
add_test(NAME tools.CheckLayers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/check_layers_test.py)

option(VEK_BENCH "Build the benchmarks (configure a separate tree without sanitizers)" OFF)
if(VEK_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
    add_subdirectory(bench)
endif()
