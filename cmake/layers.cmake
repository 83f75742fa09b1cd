# Every build runs the layer check first; an upward include names itself and stops the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(vek_layer_checker ${CMAKE_SOURCE_DIR}/tools/check-layers)
add_custom_target(vek_layer_check ALL
    COMMAND ${Python3_EXECUTABLE} ${vek_layer_checker} ${CMAKE_SOURCE_DIR}/src
    COMMENT "Checking that includes run down the layers" VERBATIM)

# The layer order is the check's own: VEK_LAYERS, lowest first, and VEK_PROGRAMS, side by side on top.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vek_layer_checker})
foreach(kind LAYERS PROGRAMS)
    string(TOLOWER ${kind} option)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${vek_layer_checker} --${option}
                    OUTPUT_VARIABLE VEK_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# vek_layer(NAME BELOW): the library vek_NAME from the .cpp files at the top of src/NAME, linking
# vek_BELOW. A folder with no sources yet is an interface library, so the chain stays whole.
function(vek_layer name below)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    if(sources)
        add_library(vek_${name} STATIC ${sources})
        target_include_directories(vek_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_compile_options(vek_${name} PRIVATE -Wall -Wextra)
        if(below)
            target_link_libraries(vek_${name} PUBLIC vek_${below})
        endif()
        add_dependencies(vek_${name} vek_layer_check)
    else()
        add_library(vek_${name} INTERFACE)
        target_include_directories(vek_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        if(below)
            target_link_libraries(vek_${name} INTERFACE vek_${below})
        endif()
    endif()
endfunction()

set(below "")
foreach(layer IN LISTS VEK_LAYERS)
    vek_layer(${layer} "${below}")
    set(below ${layer})
endforeach()
# The programs' own portable code links the top layer; neither links the other.
foreach(program IN LISTS VEK_PROGRAMS)
    vek_layer(${program} ${below})
endforeach()
# Everything a test or a tool may link: the changer's whole portable core.
add_library(vek_core INTERFACE)
list(TRANSFORM VEK_PROGRAMS PREPEND vek_ OUTPUT_VARIABLE vek_program_libraries)
target_link_libraries(vek_core INTERFACE ${vek_program_libraries})

