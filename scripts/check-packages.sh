#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check-packages.sh <package folder>: checks the Debian packages `make package` made. lintian
# must report no error; each package must hold one valid menu entry whose command, icons,
# AppStream file and man page are all in the package; its binary must be stripped and hardened;
# and every library the binary loads must come from a package it depends on.
# Exit status 77 (skipped) when there are no packages to check.
set -uo pipefail
packages=${1:?usage: check-packages.sh <package folder>}

shopt -s nullglob
debs=("$packages"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    echo "no packages in $packages: run make package first" >&2
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== lintian"
if ! lintian --fail-on error --tag-display-limit 0 "${debs[@]}"; then
    fail "lintian reports errors"
fi

icon_sizes=(16 32 48 64 128 256)

# has <pattern> <text>: whether the text holds a line matching the extended pattern. (grep -q
# in a pipeline would end the writer early, and pipefail would count that as a failure.)
has() { grep -qE -- "$1" <<<"$2"; }

# The package of an installed file; a library found under /usr/lib may be known to dpkg by its
# /lib path (merged /usr) and the other way round.
owner_of() {
    local path candidates=("$1" "$(readlink -f "$1")")
    for path in "${candidates[@]}"; do
        candidates+=("${path#/usr}" "/usr$path")
    done
    for path in "${candidates[@]}"; do
        dpkg-query -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return 0
    done
    return 1
}

# check_binary <package> <binary> <Depends field>
check_binary() {
    local package=$1 binary=$2 depends=$3 name header segments dynamic symbols imports
    name=$(basename "$binary")
    header=$(readelf -h "$binary")
    segments=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    symbols=$(readelf --dyn-syms -W "$binary")
    imports=$(awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}' <<<"$symbols")

    has ', stripped' "$(file -b "$binary")" || fail "$package: $name is not stripped"
    has 'Type:.*DYN' "$header" || fail "$package: $name is not position independent"
    has GNU_RELRO "$segments" || fail "$package: $name has no read-only relocations"
    has 'BIND_NOW|FLAGS.*[[:space:]]NOW' "$dynamic" || fail "$package: $name binds lazily (no -z now)"
    has '^__stack_chk_fail$' "$imports" || fail "$package: $name has no stack protector"
    # _FORTIFY_SOURCE turns every printf-family and string-copy call into its checked form;
    # memcpy and the like stay plain when the size is only known at run time.
    if has '^(v?s?n?printf|v?fprintf|strcpy|strcat|stpcpy|gets)$' "$imports"; then
        fail "$package: $name calls unchecked forms: $(grep -E '^(v?s?n?printf|v?fprintf|strcpy|strcat|stpcpy|gets)$' <<<"$imports" | tr '\n' ' ')"
    fi

    # The package names in Depends, one a line, alternatives included.
    local depended library path owner
    depended=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*//; s/[[:space:]]//g')
    while read -r library; do
        path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib && $2 == "=>" {print $3}')
        if [ -z "$path" ]; then
            fail "$package: $name needs $library, which is not installed here"
        elif ! owner=$(owner_of "$path"); then
            fail "$package: $name loads $path, which no installed package holds"
        elif ! grep -qxF -- "$owner" <<<"$depended"; then
            fail "$package: $name loads $library from $owner, which is not in Depends"
        fi
    done < <(sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p' <<<"$dynamic")
}

for deb in "${debs[@]}"; do
    package=$(dpkg-deb -f "$deb" Package)
    depends=$(dpkg-deb -f "$deb" Depends)
    root="$work/$package"
    dpkg-deb -x "$deb" "$root"
    echo "== $package"

    entries=("$root"/usr/share/applications/*.desktop)
    if [ ${#entries[@]} -ne 1 ]; then
        fail "$package: ${#entries[@]} menu entries instead of one"
        continue
    fi
    entry=${entries[0]}
    id=$(basename "$entry" .desktop)
    desktop-file-validate "$entry" || fail "$package: $id.desktop is not valid"

    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
    read -r command _ <<<"$exec_line"
    binary="$root/usr/bin/$(basename "$command")"
    if [ -x "$binary" ]; then
        check_binary "$package" "$binary" "$depends"
    else
        fail "$package: the menu entry starts '$command', which is not in usr/bin"
    fi

    icon=$(sed -n 's/^Icon=//p' "$entry" | head -n 1)
    [ "$icon" = "$id" ] || fail "$package: the menu entry's icon is '$icon', not '$id'"
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "$package: no SVG icon"
    for size in "${icon_sizes[@]}"; do
        png="$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
        if [ ! -f "$png" ]; then
            fail "$package: no $size px icon"
        elif ! has "PNG image data, $size x $size," "$(file -b "$png")"; then
            fail "$package: the $size px icon is $(file -b "$png")"
        fi
    done

    metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
    if [ -f "$metainfo" ]; then
        appstreamcli validate --no-net --pedantic "$metainfo" \
            || fail "$package: $id.metainfo.xml is not valid"
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
            || fail "$package: $id.metainfo.xml does not launch $id.desktop"
    else
        fail "$package: no AppStream file $id.metainfo.xml"
    fi

    # Qt loads its platform plugins at run time, so the library scan never sees them: the
    # package depends on what holds the X11 one and the Wayland one.
    for plugin in libqxcb.so libqwayland-generic.so; do
        path=$(find /usr/lib/*/qt6/plugins/platforms -name "$plugin" 2>/dev/null | head -n 1)
        if [ -z "$path" ] || ! owner=$(owner_of "$path"); then
            fail "$package: Qt's platform plugin $plugin is not installed here"
        elif ! tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*//; s/[[:space:]]//g' |
            grep -qxF -- "$owner"; then
            fail "$package: Qt's platform plugin $plugin comes from $owner, which is not in Depends"
        fi
    done

    page="$root/usr/share/man/man1/$(basename "$command").1.gz"
    if [ -f "$page" ]; then
        warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z - 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$package: the man page has warnings: $warnings"
    else
        fail "$package: no man page $(basename "$page")"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "every package passed"
