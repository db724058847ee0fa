# Tests of the book generator and of the book it draws. Include this file
# after find_package(GTest) and enable_testing(); it defines the test
# executable binimus_content_tests and registers it with CTest.
set(BINIMUS_CONTENT_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
add_executable(binimus_content_tests
    ${BINIMUS_CONTENT_TEST_DIR}/line_art_test.cpp
    ${BINIMUS_CONTENT_TEST_DIR}/gif_writer_test.cpp
    ${BINIMUS_CONTENT_TEST_DIR}/default_book_test.cpp
    ${BINIMUS_CONTENT_TEST_DIR}/content_test_main.cpp)
target_link_libraries(binimus_content_tests PRIVATE binimus_book_parts binimus_canvas GTest::gtest)
# The book under test is the one the build draws.
target_compile_definitions(binimus_content_tests PRIVATE
    BINIMUS_TEST_PROGRAM_DIR="${BINIMUS_PROGRAM_DIR}"
    BINIMUS_TEST_DESIGN_DIR="${CMAKE_BINARY_DIR}/content/design")
add_dependencies(binimus_content_tests binimus_content)
include(GoogleTest)
gtest_discover_tests(binimus_content_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
