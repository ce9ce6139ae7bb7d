#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The editor under a window manager (openbox): the toolbar walked as a menu bar from the
# keyboard and with the pointer, the frames of the replace dialog and of the Info window, and
# where the Info window's frame lands. Leaves a screenshot in $DOREZEDUVA_SCREENSHOT if set.
set -euo pipefail
bin=$1
. "$2"
e2e_start_window_manager || { echo "SKIP: no openbox"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$e2e_wm" 2>/dev/null; rm -rf "$work"' EXIT
cp "$here/../example/"*.txt "$work/"
cd "$work"

# The program's visible windows other than the editor: the dropped-down menu, a dialog.
others() { xdotool search --onlyvisible --class Dorezeduva 2>/dev/null | grep -vx "$window" || true; }
no_others() { [ -z "$(others)" ]; }
# "x y w h" of a window's client area on the screen.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# The left edge of the one dropped-down menu.
menu_left() { local m; m=$(others); [ "$(wc -w <<<"$m")" = 1 ] && client_geometry "$m" | cut -d' ' -f1; }
# Motif hints: functions and decorations must offer neither minimise nor maximise.
no_minimise_or_maximise() {
    local hints functions decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    read -r _ functions decorations _ <<<"$hints"
    [ $((functions & 0x18)) = 0 ] && [ $((decorations & 0x60)) = 0 ] ||
        e2e_fail "$2 offers minimise or maximise: _MOTIF_WM_HINTS $hints"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
        e2e_fail "$2 can be maximised: $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)"
}

"$bin/Dorezeduva" &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
xdotool windowactivate --sync "$window"
read -r wx wy _ _ < <(client_geometry "$window")
# Left edges of the five titles on the screen.
titles=(0 71 134 205 276)
title_x() { echo $((wx + 11 + titles[$1])); }

# F10, three times Right, Down: "Tekst" drops its menu; Enter runs "Zastąp tekst".
xdotool key F10
sleep 0.2
xdotool key Right Right Right Down
at_title_3() { [ "$(menu_left)" = "$(title_x 3)" ]; }
eventually at_title_3 || e2e_fail "F10 Right Right Right Down did not drop the Tekst menu"
# Left and Right move between open menus.
xdotool key Right
at_title_4() { [ "$(menu_left)" = "$(title_x 4)" ]; }
eventually at_title_4 || e2e_fail "Right did not move to the Pomoc menu"
xdotool key Left
eventually at_title_3 || e2e_fail "Left did not move back to the Tekst menu"
xdotool key Return
replace=$(e2e_wait_window '^Zamień$' 5) || e2e_fail "Enter in the Tekst menu did not open Zamień"
[ "$(printf '%d' "$(xprop -id "$replace" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')")" = "$window" ] ||
    e2e_fail "the replace dialog is not transient for the editor"
no_minimise_or_maximise "$replace" "the replace dialog"
xdotool key Escape
eventually no_others || e2e_fail "Esc did not close the replace dialog"
xdotool windowactivate --sync "$window"

# Alt alone, Enter: the Program menu; Esc twice leaves the toolbar; Left then does nothing.
xdotool key alt
sleep 0.2
xdotool key Return
at_title_0() { [ "$(menu_left)" = "$(title_x 0)" ]; }
eventually at_title_0 || e2e_fail "Alt, Enter did not drop the Program menu"
xdotool key Escape Escape
eventually no_others || e2e_fail "Esc did not close the Program menu"

# The pointer: a click drops the ASCII menu, moving over Dorezeduva switches to its menu.
xdotool mousemove $(($(title_x 1) + 30)) $((wy + 12)) click 1
at_title_1() { [ "$(menu_left)" = "$(title_x 1)" ]; }
eventually at_title_1 || e2e_fail "a click did not drop the ASCII menu"
xdotool mousemove $(($(title_x 2) + 30)) $((wy + 12))
at_title_2() { [ "$(menu_left)" = "$(title_x 2)" ]; }
eventually at_title_2 || e2e_fail "the pointer over Dorezeduva did not switch menus"
# A click on the open title closes its menu for good.
xdotool click 1
eventually no_others || e2e_fail "a click on the open title did not close its menu"
sleep 0.3
no_others || e2e_fail "the menu opened again after the click on its title"

# The screenshot of the program: the signatures menu dropped down over the introduction.
if [ -n "${DOREZEDUVA_SCREENSHOT:-}" ]; then
    xdotool click 1
    eventually at_title_2 || e2e_fail "the Dorezeduva menu did not drop down again"
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r _ _ ww wh < <(client_geometry "$window")
    xdotool mousemove 0 767
    sleep 0.3
    e2e_screenshot "$work/screen.png"
    convert "$work/screen.png" -crop "$((ww + left + right))x$((wh + top + bottom))+$((wx - left))+$((wy - top))" \
        +repage "$DOREZEDUVA_SCREENSHOT"
    xdotool key Escape
    eventually no_others || e2e_fail "Esc did not close the menu"
fi

# Alt+O, Enter: the Info window; its frame stands 20 pixels from the screen's right and top
# edges, and has only a close box.
xdotool windowactivate --sync "$window"
xdotool key alt+o
eventually at_title_4 || e2e_fail "Alt+O did not drop the Pomoc menu"
xdotool key Return
info=$(e2e_wait_window '^Info$' 5) || e2e_fail "the Info window did not show"
no_minimise_or_maximise "$info" "the Info window"
# A small tool window of the editor with a title bar: it asks for the utility type and for a
# title among its decorations.
xprop -id "$info" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' ||
    e2e_fail "the Info window is no utility window: $(xprop -id "$info" _NET_WM_WINDOW_TYPE)"
read -r _ _ info_decorations _ < <(xprop -id "$info" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
[ $((info_decorations & 0x8)) != 0 ] ||
    e2e_fail "the Info window asks for no title: decorations $info_decorations"
screen_width=$(xwininfo -root | awk '/Width:/{print $2}')
info_placed() {
    read -r left right top bottom < <(xprop -id "$info" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r ix iy iw _ < <(client_geometry "$info")
    [ $((ix - left)) = $((screen_width - (iw + left + right) - 20)) ] && [ $((iy - top)) = 20 ]
}
eventually info_placed ||
    e2e_fail "Info frame at $((ix - left)),$((iy - top)), $((iw + left + right)) wide"
# Openbox draws minimise and maximise buttons whatever the window asks for; the window then
# makes room for its title, which shows whole: the ink of the title's label on the Info frame
# (the widest part of the title bar at most 16 pixels high) is the ink of the same title on a
# wide window.
title_label() {
    local frame
    frame=$(xwininfo -id "$1" -children | awk '/Parent window id/{print $4}')
    xwininfo -id "$frame" -tree | awk -v client="$1" '
        $1 != client { for (i = 1; i < NF; ++i) if ($i ~ /^[0-9]+x[0-9]+\+/) {
            split($i, size, /[x+]/); split($(i + 1), at, /\+/)
            if (size[2] >= 10 && size[2] <= 16 && size[1] > width) {
                width = size[1]; label = at[2] " " at[3] " " size[1] " " size[2] } } }
        END { print label }'
}
# title_ink <window> <picture>: the title's letters on the screen, cut to their extent, as a
# two-colour picture; the label's own shading (its leftmost column) is taken away first.
title_ink() {
    local x y w h
    read -r x y w h < <(title_label "$1")
    e2e_screenshot "$work/screen.png"
    convert "$work/screen.png" -crop "${w}x$h+$x+$y" +repage "$work/label.png"
    convert "$work/label.png" \( "$work/label.png" -crop "1x$h+0+0" +repage -scale "${w}x$h!" \) \
        -compose difference -composite -colorspace gray -threshold 15% -trim +repage "$2"
}
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
ink_size() { identify -format '%wx%h' "$1"; }
same_ink() { # <picture> <picture>
    [ "$(ink_size "$1")" = "$(ink_size "$2")" ] &&
        [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}
# The reference first, a wide window of the same title, taken once openbox has drawn it as the
# active window: two looks in a row agree.
xmessage -title Info -geometry 400x80+0+400 Info 2>/dev/null &
reference_pid=$!
reference_shown() { reference=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1); [ -n "$reference" ]; }
eventually reference_shown || e2e_fail "the reference window did not show"
eventually active "$reference" || e2e_fail "the reference window is not active"
title_ink "$reference" "$work/reference-title.png" || true
reference_drawn() {
    cp "$work/reference-title.png" "$work/reference-before.png"
    title_ink "$reference" "$work/reference-title.png"
    same_ink "$work/reference-title.png" "$work/reference-before.png"
}
eventually reference_drawn || e2e_fail "the reference window's title did not settle"
kill "$reference_pid"
xdotool windowactivate --sync "$info" 2>/dev/null || true
eventually active "$info" || e2e_fail "the Info window is not active again"
info_title_whole() {
    title_ink "$info" "$work/info-title.png"
    same_ink "$work/info-title.png" "$work/reference-title.png"
}
eventually info_title_whole || {
    cp "$work/info-title.png" "$work/reference-title.png" "${TMPDIR:-/tmp}/"
    e2e_fail "the Info title is cut: its letters take $(ink_size "$work/info-title.png") pixels," \
        "a whole title's $(ink_size "$work/reference-title.png")"
}

# Info is transient for the editor, so the window manager minimises and raises them together;
# minimised alone anyway, it comes back once the editor is activated.
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }
[ "$(printf '%d' "$(transient_for "$info")")" = "$window" ] ||
    e2e_fail "the Info window is not transient for the editor: $(xprop -id "$info" WM_TRANSIENT_FOR)"
if [ -n "${DOREZEDUVA_INFO_SCREENSHOT:-}" ]; then
    e2e_screenshot "$DOREZEDUVA_INFO_SCREENSHOT"
fi
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
xdotool windowminimize "$info"
minimised() { ! viewable "$info"; }
eventually minimised || e2e_fail "the Info window could not be minimised"
xdotool windowactivate "$window" 2>/dev/null || true
eventually viewable "$info" || e2e_fail "activating the editor did not bring the Info window back"
xdotool key Escape
info_closed() { ! xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; }
eventually info_closed || e2e_fail "Esc did not close the Info window"

xdotool windowactivate --sync "$window"
xdotool key alt+p
eventually at_title_0 || e2e_fail "Alt+P did not drop the Program menu"
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
[ "$e2e_status" = 0 ] || e2e_fail "the program ended with status $e2e_status"
echo "PASS"
