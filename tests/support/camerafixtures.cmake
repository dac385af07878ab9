# The camera-file fixture builder, shared by the tests, the benchmarks and the fuzz target.
if(NOT TARGET camerafixtures)
    add_library(camerafixtures STATIC
        ${CMAKE_CURRENT_LIST_DIR}/camerafixtures.h
        ${CMAKE_CURRENT_LIST_DIR}/camerafixtures.cpp)
    target_include_directories(camerafixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(camerafixtures PUBLIC Qt5::Core)
endif()
