# The trip metadata file builder and the text-path reference of the trip reader,
# shared by the calendar tests and the benchmarks.
if(NOT TARGET tripfixtures)
    add_library(tripfixtures STATIC
        ${CMAKE_CURRENT_LIST_DIR}/tripfixtures.h
        ${CMAKE_CURRENT_LIST_DIR}/tripfixtures.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tripreference.h
        ${CMAKE_CURRENT_LIST_DIR}/tripreference.cpp)
    target_include_directories(tripfixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    # The code offset comes from the reader's header.
    target_link_libraries(tripfixtures PUBLIC calendar Qt5::Core)
endif()
