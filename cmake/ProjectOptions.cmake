# SPDX-License-Identifier: MIT
# Settings every target of the project shares, and the helpers that register tests.

add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
set_target_properties(project_options PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_compile_options(project_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough)
target_compile_definitions(project_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# Qt wants a private runtime folder for the windowed tests; one per build tree.
set(NARZEDZIA_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY "${NARZEDZIA_TEST_RUNTIME_DIR}")
file(CHMOD "${NARZEDZIA_TEST_RUNTIME_DIR}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# expose_room(<target> <room>)
# Makes one room of the current folder (core, app, ...) the only thing <target>'s include path
# shows, spelled "<room>/<header>": a library linking a program's core cannot reach its windows.
function(expose_room target room)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(root "${CMAKE_BINARY_DIR}/include/${folder}-${room}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${room}" "${root}/${room}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# add_program_rooms()
# The rooms every program folder has beside core/ and app/, each with its own CMakeLists.txt:
# tests/ (core, window and end-to-end tests), bench/ and fuzz/, each when the build wants it.
function(add_program_rooms)
    if(BUILD_TESTING)
        add_subdirectory(tests)
    endif()
    if(NARZEDZIA_BENCHMARKS)
        add_subdirectory(bench)
    endif()
    if(NARZEDZIA_FUZZ)
        add_subdirectory(fuzz)
    endif()
endfunction()

# add_program_icon(<target> PREFIX <resource prefix> SVG <svg> NAME <file stem>)
# The window icon: the program's SVG drawn at the sizes title bars and task bars ask for, on plain
# and on scaled screens (platform::storedIcon reads them), kept in <target>'s resources as raw RGBA
# under :<prefix>/<stem>-<size>.rgba. Stored uncompressed, starting needs no SVG renderer and no
# image decoder.
find_program(NARZEDZIA_RSVG_CONVERT rsvg-convert)
function(add_program_icon target)
    cmake_parse_arguments(ARG "" "PREFIX;SVG;NAME" "" ${ARGN})
    if(NOT NARZEDZIA_RSVG_CONVERT)
        message(SEND_ERROR "rsvg-convert (librsvg2-bin) is needed to draw ${target}'s window icon")
    endif()
    cmake_path(ABSOLUTE_PATH ARG_SVG BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}-icon")
    set(files "")
    foreach(size IN ITEMS 16 24 32 48 64 96)
        set(png "${folder}/${ARG_NAME}-${size}.png")
        set(raw "${folder}/${ARG_NAME}-${size}.rgba")
        add_custom_command(OUTPUT "${raw}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
            COMMAND "${NARZEDZIA_RSVG_CONVERT}" -w ${size} -h ${size} "${ARG_SVG}" -o "${png}"
            # Under the sanitizer builds a leak at exit is no failure of this build step.
            COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
                    $<TARGET_FILE:platform-rawpixels> "${png}" "${raw}"
            DEPENDS "${ARG_SVG}" platform-rawpixels
            COMMENT "Drawing the ${size} px window icon of ${target}"
            VERBATIM)
        list(APPEND files "${raw}")
    endforeach()
    qt_add_resources(${target} "${target}_icon"
        PREFIX "${ARG_PREFIX}"
        BASE "${folder}"
        OPTIONS -no-compress
        FILES ${files})
endfunction()

# Where the end-to-end scripts find their shared shell helpers.
set(NARZEDZIA_E2E_LIB "${CMAKE_SOURCE_DIR}/cmake/e2e-lib.sh")

# add_core_test(<name> SOURCES <files...> LIBRARIES <targets...>)
# A test of a core library: no windowing system at all.
function(add_core_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_link_libraries(${name} PRIVATE project_options Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS core)
endfunction()

# add_widget_test(<name> SOURCES <files...> LIBRARIES <targets...>)
# A test that creates widgets; runs on the offscreen platform.
function(add_widget_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_link_libraries(${name} PRIVATE project_options Qt6::Test Qt6::Widgets ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS widget
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_PLATFORMTHEME=;XDG_RUNTIME_DIR=${NARZEDZIA_TEST_RUNTIME_DIR}")
endfunction()

# add_e2e_test(<name> SCRIPT <script>)
# Starts the real program under its own X server (xvfb-run, 1024 x 768) from a shell script.
# The script gets the bin folder as $1 and the helper library path as $2; exit status 77 means
# the machine cannot run it (skipped).
function(add_e2e_test name)
    cmake_parse_arguments(ARG "" "SCRIPT" "" ${ARGN})
    add_test(NAME ${name}
        COMMAND bash "${CMAKE_SOURCE_DIR}/cmake/run-e2e.sh"
                "${ARG_SCRIPT}" "${CMAKE_BINARY_DIR}/bin" "${NARZEDZIA_E2E_LIB}")
    set_tests_properties(${name} PROPERTIES
        LABELS e2e
        TIMEOUT 120
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_QPA_PLATFORMTHEME=;XDG_RUNTIME_DIR=${NARZEDZIA_TEST_RUNTIME_DIR}")
endfunction()

# add_wayland_test(<name> SCRIPT <script>)
# Starts the real program natively on Wayland under a headless weston that the script starts
# itself (e2e_start_weston), with no X server. Arguments and the skip status as add_e2e_test.
function(add_wayland_test name)
    cmake_parse_arguments(ARG "" "SCRIPT" "" ${ARGN})
    add_test(NAME ${name}
        COMMAND bash "${ARG_SCRIPT}" "${CMAKE_BINARY_DIR}/bin" "${NARZEDZIA_E2E_LIB}")
    set_tests_properties(${name} PROPERTIES
        LABELS "e2e;wayland"
        TIMEOUT 120
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QT_QPA_PLATFORMTHEME=;NARZEDZIA_WESTON_TEST_SEAT=${CMAKE_BINARY_DIR}/tests/weston-test-seat.so")
endfunction()

# add_fuzz_target(<name> SOURCES <files...> LIBRARIES <targets...> CORPUS <seed folder>)
# A libFuzzer target, built only with NARZEDZIA_FUZZ (the fuzz preset, clang). CTest runs it once
# over its seeds, so the target keeps compiling and the seeds keep passing; long runs are by hand:
#   build-fuzz/fuzz/<name> -max_total_time=600 <a copy of the seed folder>
function(add_fuzz_target name)
    if(NOT NARZEDZIA_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE project_options ${ARG_LIBRARIES})
    add_dependencies(fuzz_targets ${name})
    add_test(NAME ${name} COMMAND ${name} -runs=0 "${ARG_CORPUS}")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
