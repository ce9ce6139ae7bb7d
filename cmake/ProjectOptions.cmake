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

# add_e2e_test(<name> SCRIPT <script> [DEPENDS_ON <program targets...>])
# Starts the real program under its own X server (xvfb-run, 1024 x 768) from a shell script.
# The script gets the bin folder as $1 and the helper library path as $2; exit status 77 means
# the machine cannot run it (skipped).
function(add_e2e_test name)
    cmake_parse_arguments(ARG "" "SCRIPT" "DEPENDS_ON" ${ARGN})
    add_test(NAME ${name}
        COMMAND bash "${CMAKE_SOURCE_DIR}/cmake/run-e2e.sh"
                "${ARG_SCRIPT}" "${CMAKE_BINARY_DIR}/bin" "${NARZEDZIA_E2E_LIB}")
    set_tests_properties(${name} PROPERTIES
        LABELS e2e
        TIMEOUT 120
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_QPA_PLATFORMTHEME=;XDG_RUNTIME_DIR=${NARZEDZIA_TEST_RUNTIME_DIR}")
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
