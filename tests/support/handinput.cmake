# Real pointer and key events for suites run on the xcb platform (handinput.h): linked
# by the tests that zentrok_add_test registers with HAND_INPUT.
if(NOT TARGET handinput)
    add_library(handinput STATIC
        ${CMAKE_CURRENT_LIST_DIR}/handinput.h
        ${CMAKE_CURRENT_LIST_DIR}/handinput.cpp)
    target_include_directories(handinput PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(handinput PUBLIC Qt5::Widgets Qt5::Test)
    target_compile_options(handinput PRIVATE -Wall -Wextra ${ZENTROK_TEST_COMPILE_OPTIONS})
endif()
