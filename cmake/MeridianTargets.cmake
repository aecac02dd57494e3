# meridian_layer(NAME DIRS... [EXCLUDE...] [DEPS ...]): a static library made of every source under the given
# folders of src/, less those under the EXCLUDE folders (paths below src/, such as anim/actions, which belongs to
# another layer than anim/). Sources are globbed, so adding a file needs no edit here.
function(meridian_layer name)
    cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;PUBLIC_DEPS;PRIVATE_DEPS;PCH" ${ARGN})
    set(sources)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS L_EXCLUDE)
        # A plain prefix test, not a pattern, so that the checkout's path needs no escaping; the trailing separator
        # keeps anim/actionsets when anim/actions is left out.
        set(prefix "${PROJECT_SOURCE_DIR}/src/${dir}/")
        set(kept)
        foreach(source IN LISTS sources)
            string(FIND "${source}" "${prefix}" at)
            if(NOT at EQUAL 0)
                list(APPEND kept ${source})
            endif()
        endforeach()
        set(sources ${kept})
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
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/environment/TestEnvironment.cpp)
    if(NOT T_LINK STREQUAL "meridian_engine")
        # Above the engine every program has the shared random source, which each test starts from one seed.
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/environment/SeededDraws.cpp)
    endif()
    if(MERIDIAN_SANITIZE)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/sanitizer/KeepLibrariesLoaded.cpp)
    endif()
    add_executable(${name} ${sources})
    target_compile_definitions(${name} PRIVATE MERIDIAN_TEST_ASSETS="${CMAKE_BINARY_DIR}/assets")
    if(MERIDIAN_SANITIZE)
        # Libraries loaded at run time must find the program's own dlclose.
        target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LINK} meridian_test_support GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(MERIDIAN_SANITIZE)
        # A test passes when it passed and no sanitizer reported. The exit status alone is not used: the leak
        # checker's own tracer sometimes crashes at exit under CTest ("Tracer caught signal 11"), which checks
        # nothing and says nothing of the test; a leak, a memory error or undefined behaviour still fails.
        set(sanitizer_verdict
            PROPERTIES PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test"
                       FAIL_REGULAR_EXPRESSION "ERROR: (Leak|Address)Sanitizer|runtime error:|\\[  FAILED  \\]")
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        ${sanitizer_verdict})
endfunction()
