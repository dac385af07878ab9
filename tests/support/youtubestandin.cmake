# The local stand-in of the video provider (sign-in page, token and upload
# endpoints) on the shared HTTP stand-in.
include(${CMAKE_CURRENT_LIST_DIR}/httpstandin.cmake)
if(NOT TARGET youtubestandin)
    add_library(youtubestandin STATIC
        ${CMAKE_CURRENT_LIST_DIR}/youtubestandin.h
        ${CMAKE_CURRENT_LIST_DIR}/youtubestandin.cpp)
    target_include_directories(youtubestandin PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(youtubestandin PUBLIC httpstandin Qt5::Network)
    set_target_properties(youtubestandin PROPERTIES AUTOMOC ON)
endif()
