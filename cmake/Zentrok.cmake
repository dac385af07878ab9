# zentrok_add_library(<name> SOURCES ... [LIBS ...])
#   A static library for one subsystem folder, with the folder on its include path.
function(zentrok_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# zentrok_test_environment(<variable> [WEBENGINE] [PLATFORM name])
#   The environment every test runs in: headless (PLATFORM, default offscreen), the test
#   switches, the C locale with UTF-8, and in a sanitized build the sanitizer options.
#   WEBENGINE adds what the web engine needs on machines without a GPU or sandbox.
function(zentrok_test_environment variable)
    cmake_parse_arguments(ARG "WEBENGINE" "PLATFORM" "" ${ARGN})
    if(NOT ARG_PLATFORM)
        set(ARG_PLATFORM offscreen)
    endif()
    set(env "QT_QPA_PLATFORM=${ARG_PLATFORM}" "ZENTROK_TEST=1" "ZENTROK_MPV_AO=null" "LC_ALL=C.UTF-8")
    if(ARG_WEBENGINE)
        list(APPEND env "QT_QUICK_BACKEND=software" "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
             "QTWEBENGINE_DISABLE_SANDBOX=1")
    endif()
    if(ZENTROK_SANITIZE)
        list(APPEND env "ASAN_OPTIONS=detect_leaks=0" "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    set(${variable} "${env}" PARENT_SCOPE)
endfunction()

# zentrok_add_test(<name> SOURCES ... [LIBS ...] [RESOURCES] [WEBENGINE] [TIMEOUT s])
#   A Qt Test executable registered with CTest, run headless. RESOURCES links the
#   compiled-in resources (artwork, fonts, language table, map page).
function(zentrok_add_test name)
    cmake_parse_arguments(ARG "RESOURCES;WEBENGINE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    if(ARG_RESOURCES)
        target_link_libraries(${name} PRIVATE zentrok_resources)
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    add_test(NAME ${name} COMMAND ${name})
    if(ARG_WEBENGINE)
        zentrok_test_environment(env WEBENGINE)
    else()
        zentrok_test_environment(env)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zentrok_add_test_run(<name> TARGET <test executable> COMMAND_PREFIX ... [PLATFORM name]
#                      [TIMEOUT s])
#   One more run of a test executable, behind a prefix (e.g. xvfb-run), in the same
#   environment as every other test.
function(zentrok_add_test_run name)
    cmake_parse_arguments(ARG "" "TARGET;PLATFORM;TIMEOUT" "COMMAND_PREFIX" ${ARGN})
    add_test(NAME ${name} COMMAND ${ARG_COMMAND_PREFIX} $<TARGET_FILE:${ARG_TARGET}>)
    zentrok_test_environment(env PLATFORM ${ARG_PLATFORM})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zentrok_add_opengl_run(<test executable> [TIMEOUT s])
#   The test built a second time (<name>_gl) with tests/support/openglpath.cpp, which
#   puts it on the OpenGL drawing path of the video pictures, and run under xvfb-run on
#   the xcb platform (Mesa's software OpenGL counts). Reported as skipped where no
#   OpenGL context can be made; registered only where xvfb-run exists, and not in the
#   sanitized build.
function(zentrok_add_opengl_run name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
    find_program(XVFB_RUN xvfb-run)
    if(NOT XVFB_RUN OR ZENTROK_SANITIZE)
        return()
    endif()
    get_target_property(sources ${name} SOURCES)
    get_target_property(libs ${name} LINK_LIBRARIES)
    get_target_property(includes ${name} INCLUDE_DIRECTORIES)
    add_executable(${name}_gl ${sources} ${CMAKE_SOURCE_DIR}/tests/support/openglpath.cpp)
    target_link_libraries(${name}_gl PRIVATE ${libs})
    target_include_directories(${name}_gl PRIVATE ${includes})
    add_test(NAME ${name}_gl COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}_gl>)
    zentrok_test_environment(env PLATFORM xcb)
    list(APPEND env "QT_QUICK_BACKEND=software" "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
         "QTWEBENGINE_DISABLE_SANDBOX=1")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name}_gl PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
                         SKIP_REGULAR_EXPRESSION "no OpenGL context of the application's share group")
endfunction()
