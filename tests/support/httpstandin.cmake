# The local HTTP stand-in of the web services, shared by the tests that need one.
if(NOT TARGET httpstandin)
    add_library(httpstandin STATIC
        ${CMAKE_CURRENT_LIST_DIR}/httpstandin.h
        ${CMAKE_CURRENT_LIST_DIR}/httpstandin.cpp)
    target_include_directories(httpstandin PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(httpstandin PUBLIC Qt5::Network)
    set_target_properties(httpstandin PROPERTIES AUTOMOC ON)
endif()
