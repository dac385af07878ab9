# The tests' own sources are compiled without optimisation (what they test is built as
# the program is; optimising the test code itself doubled its compile time for nothing).
set(ZENTROK_TEST_COMPILE_OPTIONS -O0)

# The Qt headers most sources include, precompiled once per build and shared (CMake's
# REUSE_FROM) by every library, and the same with the test library for every test: they
# were most of each source's compile time. The sharing targets are compiled with the same
# options and the same Qt module macros as their users (the test headers look at
# QT_WIDGETS_LIB, QT_GUI_LIB and QT_NETWORK_LIB, so every test links those modules); GCC
# checks this and falls back to reading the headers (-Winvalid-pch says why) otherwise.
set(ZENTROK_PCH_HEADERS
    <QString> <QStringList> <QByteArray> <QList> <QVector> <QHash> <QMap> <QPointer>
    <QObject> <QTimer> <QFile> <QFileInfo> <QDir> <QUrl> <QDateTime> <QLoggingCategory>
    <QStandardPaths> <QProcess> <QJsonArray> <QJsonDocument> <QJsonObject> <QDebug>
    <QWidget> <QApplication> <QLabel> <QPushButton> <QFrame> <QGridLayout> <QHBoxLayout>
    <QVBoxLayout> <QLineEdit> <QDialog> <QStyle> <QPainter> <QPixmap> <QImage> <QIcon>
    <QMouseEvent> <QKeyEvent>)
# (The tests' list ends with tests/support/testwaits.h, which every test reads first.)
set(ZENTROK_TEST_WAITS_HEADER ${CMAKE_SOURCE_DIR}/tests/support/testwaits.h)
set(ZENTROK_TEST_PCH_HEADERS ${ZENTROK_PCH_HEADERS} <QtTest> <QSignalSpy> <QTemporaryDir>
    "${ZENTROK_TEST_WAITS_HEADER}")

# zentrok_use_pch(<target> LIBRARY|TEST)
function(zentrok_use_pch target kind)
    if(NOT ZENTROK_PCH OR ZENTROK_CORE_ONLY)
        return()
    endif()
    if(kind STREQUAL "TEST")
        set(owner zentrok_test_pch)
    else()
        set(owner zentrok_library_pch)
    endif()
    if(NOT TARGET ${owner})
        add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        if(kind STREQUAL "TEST")
            target_link_libraries(${owner} PRIVATE Qt5::Test Qt5::Widgets Qt5::Network)
            target_compile_options(${owner} PRIVATE ${ZENTROK_TEST_COMPILE_OPTIONS})
            set(headers ${ZENTROK_TEST_PCH_HEADERS})
        else()
            # The macros of the modules every library links (GCC refuses the headers
            # where a macro defined here is not), the widget headers' folders for all.
            target_link_libraries(${owner} PRIVATE Qt5::Gui)
            target_include_directories(${owner} PRIVATE
                $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
            target_compile_options(${owner} PRIVATE -Wall -Wextra)
            set(headers ${ZENTROK_PCH_HEADERS})
        endif()
        # C++ only: a C source of a target reads no precompiled header.
        foreach(header IN LISTS headers)
            target_precompile_headers(${owner} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
        endforeach()
    endif()
    if(NOT kind STREQUAL "TEST")
        target_include_directories(${target} PRIVATE
            $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# zentrok_add_library(<name> SOURCES ... [LIBS ...])
#   A static library for one subsystem folder, with the folder on its include path.
function(zentrok_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    zentrok_use_pch(${name} LIBRARY)
    # Sources compiled in batches of eight (a source with file-local helpers named like
    # another's sets SKIP_UNITY_BUILD_INCLUSION in its folder's CMakeLists.txt).
    if(ZENTROK_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    endif()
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
    # (The share wizard's preview grab may take a minute here: the test machine may be busy.
    # Qt Test stops a test function after 5 minutes, and on two busy cores its watchdog was
    # seen firing 22 s into a function of a sanitized suite that had run 349 s in all: the
    # CTest time-out bounds each test instead, and the watchdog only a whole hour.)
    set(env "QT_QPA_PLATFORM=${ARG_PLATFORM}" "ZENTROK_TEST=1" "ZENTROK_MPV_AO=null" "LC_ALL=C.UTF-8"
        "ZENTROK_SHARE_PREVIEW_TIMEOUT_MS=60000" "QTEST_FUNCTION_TIMEOUT=3600000")
    if(ARG_WEBENGINE)
        list(APPEND env "QT_QUICK_BACKEND=software" "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
             "QTWEBENGINE_DISABLE_SANDBOX=1")
    endif()
    if(ZENTROK_SANITIZE)
        list(APPEND env "ASAN_OPTIONS=detect_leaks=0" "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    set(${variable} "${env}" PARENT_SCOPE)
endfunction()

# The tests that take more than a few seconds, with their run times in seconds on 2 cores
# of a busy machine, four tests at a time as scripts/test.sh runs them (so well above their
# idle times; a sanitized suite that works the processor shares it with three others):
# `name:plain build:sanitized build` (0 where the test does not run in that build).
set(ZENTROK_TEST_SECONDS
    tst_mainwindow_export:191:634
    tst_mainwindow_export_e2e:440:0
    tst_mainwindow:131:420
    tst_share:62:166
    tst_mainwindow_gl:183:0
    tst_artwork:49:114
    tst_dashcaminfo:37:104
    tst_helpwindow:55:90
    tst_watermarksave:80:89
    tst_formshare:60:69
    tst_ffmpegeditor_real:41:54
    tst_mainwindow_random:360:0
    tst_mainwindow_e2e_gl:130:0
    tst_mainwindow_seek:330:0
    tst_mainwindow_hand:80:0
    tst_formplaybak:16:46
    tst_formupdateapplication:30:45
    tst_mappage:34:43
    tst_dashcam_mpv:24:41
    tst_exportjobs:17:39
    tst_helpmenu:16:35
    tst_mainwindow_e2e:95:0
    tst_mpvplayer:23:33
    tst_mpvplayer_gl:32:0
    tst_dashcam_mpv_gl:32:0
    tst_ffmpegeditor:12:32
    tst_democard:19:30
    tst_filedownload:24:30
    tst_formdialog:0:28
    tst_camerawindow_gl:26:0
    tst_filebrowser:0:24
    tst_workfolderlock:22:24
    tst_formlist:0:24
    tst_camerawindow_xvfb:14:19
    tst_formwatermarkview:11:18
    tst_formmap:0:18
    tst_camerawindow:10:17
    tst_updatemenu:0:17
    tst_videowidgetview_gl:16:0
    tst_youtubewrapper:0:16
    tst_formplaybackdata:0:16
    tst_overlaydrops_gl:12:0
    tst_videooutput_gl:12:0
    tst_dashcam_gl:11:0
    tst_dashcam:0:11
    tst_cuttimefields:0:11
    tst_playbackinfo:0:11
    tst_aboutwindow:0:11
    tst_formcontrol:0:10)

# End-to-end suites run in the plain build only: what they drive under the sanitizers
# (the main window's code, the engine adapter, the export runner with the real ffmpeg)
# runs there in faster suites (tst_mainwindow, tst_mainwindow_export, tst_dashcam_mpv,
# tst_mpvplayer, tst_ffmpegeditor_real), and their own share is waiting for real playback
# and encoding.
set(ZENTROK_PLAIN_ONLY_TESTS tst_mainwindow_e2e tst_mainwindow_export_e2e tst_mainwindow_seek
    tst_mainwindow_hand tst_mainwindow_random)

# zentrok_test_schedule(<test> <name in ZENTROK_TEST_SECONDS> <time-out or "">)
#   CTest's COST from the table, so that a parallel run starts the long tests first, and a
#   time-out of eight times the test's run time in this build (a slower or busier machine
#   still passes; a hung test still ends), at least 300 s and at least a time-out the test
#   asks for.
function(zentrok_test_schedule test key timeout)
    set(seconds 0)
    foreach(entry IN LISTS ZENTROK_TEST_SECONDS)
        string(REPLACE ":" ";" fields "${entry}")
        list(GET fields 0 entry_name)
        if(entry_name STREQUAL key)
            if(ZENTROK_SANITIZE)
                list(GET fields 2 seconds)
            else()
                list(GET fields 1 seconds)
            endif()
        endif()
    endforeach()
    math(EXPR limit "${seconds} * 8")
    foreach(floor 300 ${timeout})
        if(limit LESS floor)
            set(limit ${floor})
        endif()
    endforeach()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
    if(seconds GREATER 0)
        set_tests_properties(${test} PROPERTIES COST ${seconds})
    endif()
endfunction()

# zentrok_add_test(<name> SOURCES ... [LIBS ...] [RESOURCES] [WEBENGINE] [HAND_INPUT]
#                  [TIMEOUT s])
#   A Qt Test executable registered with CTest, run headless. RESOURCES links the
#   compiled-in resources (artwork, fonts, language table, map page). Every test is a
#   dependency of the target zentrok_tests, which builds the tests and what they run
#   (and not the programs, benchmarks and tools). In the sanitized build the tests of
#   ZENTROK_PLAIN_ONLY_TESTS are neither built nor registered.
#   HAND_INPUT: a suite driven by real window-system input (tests/support/handinput.h,
#   linked): it runs under xvfb-run on the xcb platform, on a 1920x1080 screen of its own
#   (zentrok_xvfb_server_number). Where xvfb-run (then it runs headless) or xdotool is
#   missing (scripts/deps.sh installs both), it skips saying what it lacks, and CTest
#   reports it as skipped.
function(zentrok_add_test name)
    cmake_parse_arguments(ARG "RESOURCES;WEBENGINE;HAND_INPUT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    if(NOT ZENTROK_CORE_ONLY)
        target_link_libraries(${name} PRIVATE Qt5::Widgets Qt5::Network)
    endif()
    target_compile_options(${name} PRIVATE ${ZENTROK_TEST_COMPILE_OPTIONS})
    if(ZENTROK_PCH AND NOT ZENTROK_CORE_ONLY)
        zentrok_use_pch(${name} TEST)
    else()
        target_compile_options(${name} PRIVATE -include ${ZENTROK_TEST_WAITS_HEADER})
    endif()
    # A test's generated meta-object source is empty (the test includes its own .moc):
    # loading the precompiled headers would be its whole compile time.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(ARG_RESOURCES)
        target_link_libraries(${name} PRIVATE zentrok_resources)
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    if(ARG_HAND_INPUT)
        include(${CMAKE_SOURCE_DIR}/tests/support/handinput.cmake)
        target_link_libraries(${name} PRIVATE handinput)
    endif()
    if(ZENTROK_SANITIZE AND name IN_LIST ZENTROK_PLAIN_ONLY_TESTS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    if(NOT TARGET zentrok_tests)
        add_custom_target(zentrok_tests)
    endif()
    add_dependencies(zentrok_tests ${name})
    set(platform offscreen)
    set(prefix)
    if(ARG_HAND_INPUT)
        find_program(XVFB_RUN xvfb-run)
        find_program(XDOTOOL xdotool)
        if(XVFB_RUN)
            zentrok_xvfb_server_number(number)
            set(platform xcb)
            set(prefix ${XVFB_RUN} -n ${number} -a -s "-screen 0 1920x1080x24")
        endif()
        if(NOT XVFB_RUN OR NOT XDOTOOL)
            message(STATUS "${name} will be skipped: it needs xvfb-run and xdotool (scripts/deps.sh)")
        endif()
    endif()
    add_test(NAME ${name} COMMAND ${prefix} $<TARGET_FILE:${name}>)
    if(ARG_WEBENGINE)
        zentrok_test_environment(env WEBENGINE PLATFORM ${platform})
    else()
        zentrok_test_environment(env PLATFORM ${platform})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    if(ARG_HAND_INPUT)
        set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "hand input unavailable")
    endif()
    zentrok_test_schedule(${name} ${name} "${ARG_TIMEOUT}")
endfunction()

# zentrok_xvfb_server_number(<variable>)
#   A display number of its own for each test started under xvfb-run: `xvfb-run -n <it> -a`
#   looks for a free display from there. With the same starting number, tests started
#   together can pick the same display, and all but one fail to start their X server.
function(zentrok_xvfb_server_number variable)
    get_property(count GLOBAL PROPERTY ZENTROK_XVFB_TESTS)
    if(NOT count)
        set(count 0)
    endif()
    math(EXPR next "${count} + 1")
    set_property(GLOBAL PROPERTY ZENTROK_XVFB_TESTS ${next})
    math(EXPR number "200 + ${count} * 10")
    set(${variable} ${number} PARENT_SCOPE)
endfunction()

# zentrok_add_test_run(<name> TARGET <test executable> COMMAND_PREFIX ... [PLATFORM name]
#                      [TIMEOUT s])
#   One more run of a test executable, behind a prefix (e.g. xvfb-run), in the same
#   environment as every other test.
function(zentrok_add_test_run name)
    cmake_parse_arguments(ARG "" "TARGET;PLATFORM;TIMEOUT" "COMMAND_PREFIX" ${ARGN})
    if(NOT TARGET ${ARG_TARGET} OR (ZENTROK_SANITIZE AND ARG_TARGET IN_LIST ZENTROK_PLAIN_ONLY_TESTS))
        return()
    endif()
    # xvfb-run gets a display number of its own (see zentrok_xvfb_server_number).
    list(GET ARG_COMMAND_PREFIX 0 program)
    get_filename_component(program_name "${program}" NAME)
    if(program_name STREQUAL "xvfb-run")
        zentrok_xvfb_server_number(number)
        list(INSERT ARG_COMMAND_PREFIX 1 -n ${number})
    endif()
    add_test(NAME ${name} COMMAND ${ARG_COMMAND_PREFIX} $<TARGET_FILE:${ARG_TARGET}>)
    zentrok_test_environment(env PLATFORM ${ARG_PLATFORM})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    zentrok_test_schedule(${name} ${ARG_TARGET} "${ARG_TIMEOUT}")
endfunction()

# zentrok_add_opengl_run(<test executable> [TIMEOUT s])
#   The test run a second time (<name>_gl) on the OpenGL drawing path of the video
#   pictures, under xvfb-run on the xcb platform (Mesa's software OpenGL counts). The
#   executable links tests/support/openglpath.cpp, which gives it the share group the
#   path needs when the run asks for it (ZENTROK_RENDER=opengl). Reported as skipped where
#   no OpenGL context can be made; registered only where xvfb-run exists, and not in the
#   sanitized build.
function(zentrok_add_opengl_run name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
    find_program(XVFB_RUN xvfb-run)
    if(NOT XVFB_RUN OR ZENTROK_SANITIZE)
        return()
    endif()
    if(NOT TARGET zentrok_openglpath)
        add_library(zentrok_openglpath OBJECT ${CMAKE_SOURCE_DIR}/tests/support/openglpath.cpp)
        target_link_libraries(zentrok_openglpath PRIVATE Qt5::Core)
    endif()
    target_link_libraries(${name} PRIVATE zentrok_openglpath)
    zentrok_xvfb_server_number(number)
    add_test(NAME ${name}_gl COMMAND ${XVFB_RUN} -n ${number} -a -s "-screen 0 1920x1080x24"
             $<TARGET_FILE:${name}>)
    zentrok_test_environment(env PLATFORM xcb)
    list(APPEND env "ZENTROK_RENDER=opengl" "QT_QUICK_BACKEND=software"
         "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu" "QTWEBENGINE_DISABLE_SANDBOX=1")
    set_tests_properties(${name}_gl PROPERTIES ENVIRONMENT "${env}"
                         SKIP_REGULAR_EXPRESSION "no OpenGL context of the application's share group")
    zentrok_test_schedule(${name}_gl ${name}_gl "${ARG_TIMEOUT}")
endfunction()
