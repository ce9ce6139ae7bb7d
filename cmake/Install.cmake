# SPDX-License-Identifier: MIT
# Install rules shared by the programs: binary, menu entry, icons, AppStream file, man page and
# example files, each program in its own install component (= its Debian package).

find_program(NARZEDZIA_GZIP gzip)

# Sizes of the PNG icons made from each program's SVG, for menus and docks that want bitmaps.
set(NARZEDZIA_ICON_SIZES 16 32 48 64 128 256)

# install_program(<target>
#     PACKAGE <package name>            also the install component
#     ID <reverse-dns id>               names the menu entry, icons and AppStream file
#     DESKTOP <file> ICON <svg> METAINFO <xml> MANPAGE <troff page, section 1>
#     [EXAMPLE_FOLDER <name> EXAMPLES <files...>])   installed to share/narzedzia/<name>/
function(install_program target)
    cmake_parse_arguments(ARG ""
        "PACKAGE;ID;DESKTOP;ICON;METAINFO;MANPAGE;EXAMPLE_FOLDER" "EXAMPLES" ${ARGN})
    foreach(required IN ITEMS PACKAGE ID DESKTOP ICON)
        if(NOT ARG_${required})
            message(FATAL_ERROR "install_program(${target}): ${required} is missing")
        endif()
    endforeach()
    if(ARG_EXAMPLES AND NOT ARG_EXAMPLE_FOLDER)
        message(FATAL_ERROR "install_program(${target}): EXAMPLES need an EXAMPLE_FOLDER")
    endif()
    foreach(kind IN ITEMS DESKTOP ICON METAINFO MANPAGE)
        if(ARG_${kind})
            cmake_path(ABSOLUTE_PATH ARG_${kind} BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
    endforeach()

    set(component COMPONENT ${ARG_PACKAGE})
    set(data "${CMAKE_INSTALL_DATADIR}")
    set(work "${CMAKE_CURRENT_BINARY_DIR}/install-${target}")

    install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" ${component})
    install(FILES "${ARG_DESKTOP}" DESTINATION "${data}/applications"
            RENAME "${ARG_ID}.desktop" ${component})

    install(FILES "${ARG_ICON}" DESTINATION "${data}/icons/hicolor/scalable/apps"
            RENAME "${ARG_ID}.svg" ${component})
    set(pngs "")
    foreach(size IN LISTS NARZEDZIA_ICON_SIZES)
        set(png "${work}/icons/${size}x${size}/${ARG_ID}.png")
        add_custom_command(OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}/icons/${size}x${size}"
            COMMAND "${NARZEDZIA_RSVG_CONVERT}" --width=${size} --height=${size}
                    --keep-aspect-ratio --output "${png}" "${ARG_ICON}"
            DEPENDS "${ARG_ICON}"
            COMMENT "Drawing the ${size} px icon of ${target}"
            VERBATIM)
        list(APPEND pngs "${png}")
        install(FILES "${png}" DESTINATION "${data}/icons/hicolor/${size}x${size}/apps"
                ${component})
    endforeach()
    add_custom_target(${target}_icons ALL DEPENDS ${pngs})

    if(ARG_METAINFO)
        install(FILES "${ARG_METAINFO}" DESTINATION "${data}/metainfo"
                RENAME "${ARG_ID}.metainfo.xml" ${component})
    endif()

    if(ARG_MANPAGE)
        # -n leaves name and time out of the header, so the same page gives the same bytes.
        cmake_path(GET ARG_MANPAGE FILENAME page)
        set(gz "${work}/man/${page}.gz")
        add_custom_command(OUTPUT "${gz}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}/man"
            COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\"" gzip
                    "${NARZEDZIA_GZIP}" "${ARG_MANPAGE}" "${gz}"
            DEPENDS "${ARG_MANPAGE}"
            COMMENT "Compressing the man page of ${target}"
            VERBATIM)
        add_custom_target(${target}_manpage ALL DEPENDS "${gz}")
        install(FILES "${gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" ${component})
    endif()

    if(ARG_EXAMPLE_FOLDER)
        set(examples "")
        foreach(example IN LISTS ARG_EXAMPLES)
            cmake_path(ABSOLUTE_PATH example BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
            list(APPEND examples "${example}")
        endforeach()
        install(FILES ${examples} DESTINATION "${data}/narzedzia/${ARG_EXAMPLE_FOLDER}"
                ${component})
    endif()
endfunction()
