# meridian_layer(NAME DIRS... [DEPS ...]): a static library made of every source under the given folders of src/.
# Sources are globbed, so adding a file needs no edit here.
function(meridian_layer name)
    cmake_parse_arguments(L "" "" "DIRS;PUBLIC_DEPS;PRIVATE_DEPS;PCH" ${ARGN})
    set(sources)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # A layer whose folders hold headers only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${L_PUBLIC_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    if(L_PCH)
        target_precompile_headers(${name} PRIVATE ${L_PCH})
    endif()
endfunction()

# meridian_tests(NAME DIRS... LINK lib): one GoogleTest program for the test folders given.
function(meridian_tests name)
    cmake_parse_arguments(T "" "" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS T_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${T_LINK} meridian_test_support GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;MERIDIAN_ASSETS=${CMAKE_BINARY_DIR}/assets"
        DISCOVERY_TIMEOUT 60)
endfunction()
