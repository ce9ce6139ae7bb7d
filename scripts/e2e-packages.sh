#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# e2e-packages.sh <package folder> <helper library>: unpacks the Debian packages into a scratch
# root and starts each program the way its menu entry does, with an empty home folder as the
# working folder and a bare environment. Each window must carry the class its menu entry names;
# alert must show one of its installed messages, Dorezeduva the installed info.txt, Pasmor must
# cover the screen and Depko show its window.
# Runs under run-e2e.sh (its own X server). Exit status 77 (skipped) when there are no packages.
set -u
packages=$1
. "$2"

shopt -s nullglob
debs=("$packages"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    echo "no packages in $packages: run make package first" >&2
    exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
root="$work/root"
for deb in "${debs[@]}"; do
    dpkg-deb -x "$deb" "$root"
done
# The programs find their installed files beside their binary, so the scratch root works.
shots=${E2E_SCREENSHOTS:-}

# start_from_menu <desktop id>: starts the entry's Exec= line from a new empty home folder, as a
# desktop session would (bare environment, home as working folder); sets $home and $pid.
start_from_menu() {
    local entry="$root/usr/share/applications/$1.desktop" exec_line
    [ -f "$entry" ] || e2e_fail "no menu entry $1.desktop"
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
    # Field codes (%f, %U, ...) stand for files handed over; none are.
    exec_line=$(sed -E 's/ ?%[fFuUdDnNickvm]//g' <<<"$exec_line")
    local -a words
    read -r -a words <<<"$exec_line"
    [ -x "$root/usr/bin/${words[0]}" ] || e2e_fail "$1: '${words[0]}' is not in usr/bin"
    home=$(mktemp -d "$work/home.XXXX")
    (cd "$home" && exec env -i DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$home" \
        LANG="${LANG:-C.UTF-8}" PATH="$root/usr/bin:/usr/bin:/bin" \
        "${words[@]}" >"$home.out" 2>&1) &
    pid=$!
    pids+=("$pid")
    entry_id=$1
}

# check_window_class <window id>: the desktop ties a window to its menu entry (icon, grouping)
# by the window's WM_CLASS class, which must be the entry's StartupWMClass or else its id.
check_window_class() {
    local entry="$root/usr/share/applications/$entry_id.desktop" wanted class
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry" | head -n 1)
    [ -n "$wanted" ] || wanted=$entry_id
    class=$(xprop -id "$1" WM_CLASS | sed -nE 's/.*= "[^"]*", "([^"]*)"$/\1/p')
    [ "$class" = "$wanted" ] || e2e_fail "$entry_id: the window's WM_CLASS class is '$class', the menu entry expects '$wanted'"
}

# program_window <seconds>: the id of the first visible window of $pid.
program_window() {
    local id=""
    for _ in $(seq $(($1 * 10))); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$home.out" >&2
    return 1
}

copied=""
clipboard_filled() { copied=$(e2e_clipboard) && [ -n "$copied" ]; }

shoot() { [ -n "$shots" ] && e2e_screenshot "$shots/$1.png"; return 0; }

# The end of a check: the program still runs (no crash, no error box ended it), then goes.
finish() {
    kill -0 "$pid" 2>/dev/null || { cat "$home.out" >&2; e2e_fail "$1 ended by itself"; }
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "$1: passed"
}

# alert: a box with the caption and text of one record of the installed message file.
start_from_menu org.narzedzia.alert
win=$(program_window 20) || e2e_fail "alert showed no box"
check_window_class "$win"
installed=("$root"/usr/share/narzedzia/*/komunikaty.dat)
[ ${#installed[@]} -eq 1 ] || e2e_fail "no installed komunikaty.dat"
title=$(xdotool getwindowname "$win")
printf '' | xclip -selection clipboard
e2e_key "$win" ctrl+c
eventually clipboard_filled || e2e_fail "alert's box copied nothing"
found=""
while IFS= read -r caption && IFS= read -r text && IFS= read -r _; do
    # A record without a title line is captioned with the program's title.
    if [ -n "$text" ] && [[ $copied == *"$text"* ]] && { [ "$caption" = "$title" ] || [ -z "$caption" ]; }; then
        found=yes
    fi
done < <(iconv -f CP1250 -t UTF-8 "${installed[0]}" | tr -d '\r')
[ -n "$found" ] || e2e_fail "alert's box '$title' with '$copied' is no installed message"
shoot alert
finish alert

# Dorezeduva: the editor shows the installed info.txt, copied into the per-user folder.
start_from_menu org.narzedzia.Dorezeduva
win=$(program_window 20) || e2e_fail "Dorezeduva showed no window"
check_window_class "$win"
info=("$root"/usr/share/narzedzia/*/info.txt)
[ ${#info[@]} -eq 1 ] || e2e_fail "no installed info.txt"
copy=$(find "$home/.local/share/narzedzia" -name info.txt 2>/dev/null | head -n 1)
[ -n "$copy" ] && cmp -s "$copy" "${info[0]}" || e2e_fail "info.txt was not copied to the user folder"
expected=$(iconv -f CP1250 -t UTF-8 "${info[0]}" | tr -d '\r')
memo_shows_info() {
    printf '' | xclip -selection clipboard
    e2e_key "$win" ctrl+a ctrl+c >/dev/null 2>&1
    sleep 0.2
    [ "$(e2e_clipboard)" = "$expected" ]
}
eventually memo_shows_info || e2e_fail "Dorezeduva does not show info.txt: $(e2e_clipboard | head -n 3)"
shoot dorezeduva
finish Dorezeduva

# Pasmor: one window over the whole screen.
start_from_menu org.narzedzia.Pasmor
win=$(program_window 20) || e2e_fail "Pasmor showed no window"
check_window_class "$win"
screen=$(xdpyinfo | awk '/dimensions:/{print $2; exit}')
covers_screen() {
    geometry=$(xdotool getwindowgeometry "$win")
    grep -q 'Position: 0,0' <<<"$geometry" && grep -q "Geometry: $screen" <<<"$geometry"
}
eventually covers_screen || e2e_fail "Pasmor does not cover the $screen screen: $geometry"
shoot pasmor
finish Pasmor

# Depko: its main window, with no gateway file in the empty home folder.
start_from_menu org.narzedzia.Depko
win=$(program_window 20) || e2e_fail "Depko showed no window"
check_window_class "$win"
title=$(xdotool getwindowname "$win")
[[ $title == "Kalwex - Tirlik"* ]] || e2e_fail "Depko's first window is '$title'"
sleep 1
shoot depko
finish Depko
