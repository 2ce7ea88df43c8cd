include(GoogleTest)

# macularium_add_test(NAME SOURCES ... LIBS ...): one GoogleTest program registered with CTest.
# MACULARIUM_TEST_OUTPUT_DIR is its build folder, where it leaves pictures to be looked at.
function(macularium_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        MACULARIUM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        MACULARIUM_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
