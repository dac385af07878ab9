# fake_transcoder, a scripted stand-in for ffmpeg (see faketranscoder_main.cpp), and the
# `faketranscoder` helper library for tests that start it (faketranscoder.h).
if(NOT TARGET faketranscoder)
    add_executable(fake_transcoder ${CMAKE_CURRENT_LIST_DIR}/faketranscoder_main.cpp)
    target_compile_options(fake_transcoder PRIVATE -Wall -Wextra)
    set_target_properties(fake_transcoder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/support)

    add_library(faketranscoder STATIC
        ${CMAKE_CURRENT_LIST_DIR}/faketranscoder.h
        ${CMAKE_CURRENT_LIST_DIR}/faketranscoder.cpp)
    target_include_directories(faketranscoder PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(faketranscoder PUBLIC Qt5::Core)
    target_compile_definitions(faketranscoder PRIVATE FAKE_TRANSCODER_PATH="$<TARGET_FILE:fake_transcoder>")
    add_dependencies(faketranscoder fake_transcoder)
endif()
