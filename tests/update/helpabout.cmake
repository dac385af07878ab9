# Tests of the help and about windows; included by this folder's CMakeLists.txt.
# They read the windows' generated forms, made from the forms in update/.
foreach(test tst_helpwindow tst_aboutwindow)
    zentrok_add_test(${test} SOURCES ${test}.cpp framelesstestsupport.h LIBS update RESOURCES)
    target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${test} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/update)
endforeach()

# Opened from the main window's Help menu, on the local map stand-in.
zentrok_add_test(tst_helpmenu
    SOURCES tst_helpmenu.cpp ${CMAKE_SOURCE_DIR}/tests/player/map/mapstub.qrc
    LIBS mainwindow Qt5::WebEngineWidgets RESOURCES WEBENGINE)
target_include_directories(tst_helpmenu PRIVATE ${CMAKE_SOURCE_DIR}/tests/player/map)
set_target_properties(tst_helpmenu PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/update)
