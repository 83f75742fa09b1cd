# Every build runs the layer check first; an upward include names itself and stops the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(vek_layer_check ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers ${CMAKE_SOURCE_DIR}/src
    COMMENT "Checking that includes run down the layers" VERBATIM)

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

