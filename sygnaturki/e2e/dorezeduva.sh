#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the editor in a copy of the example folder, looks at its window, loads a collection
# from the keyboard, copies it, saves an edit back and ends it from the menu.
set -euo pipefail
bin=$1
. "$2"

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../example/"*.txt "$work/"
cd "$work"

# Waits until the program shows <n> windows: 2 while a menu is dropped down, 1 otherwise.
wait_windows() { e2e_wait_windows Dorezeduva "$1"; }

"$bin/Dorezeduva" &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
xdotool windowfocus --sync "$window"

geometry=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "410x280" ] || e2e_fail "client area is $geometry, not 410x280"

# The screenshot: a dark grey memo, unlike the status bar, showing the introduction in white.
shot="$work/okno.png"
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
window_looks_right() {
    e2e_screenshot "$shot"
    memo=$(e2e_pixel "$shot" $((x + 300)) $((y + 240)))
    status=$(e2e_pixel "$shot" $((x + 60)) $((y + 272)))
    IFS=, read -r r g b <<<"$memo"
    white=$(convert "$shot" -crop "394x225+$((x + 8))+$((y + 32))" -fill black +opaque white \
            -format '%[fx:int(mean*w*h)]' info:)
    [ "$memo" != "$status" ] && [ "$r" -lt 160 ] && [ "$r" = "$g" ] && [ "$g" = "$b" ] \
        && [ "$white" -gt 200 ]
}
eventually window_looks_right || e2e_fail "memo $memo, status bar $status, $white white pixels"

# Alt+D drops the signatures menu; "5" picks the five-line collection.
xdotool key alt+d
wait_windows 2
xdotool key 5
wait_windows 1
xdotool key ctrl+a ctrl+c
expected=$(iconv -f CP1250 -t UTF-8 syg5.txt | tr -d '\r')
clipboard_holds_syg5() { [ "$(e2e_clipboard)" = "$expected" ]; }
eventually clipboard_holds_syg5 || e2e_fail "the clipboard does not hold syg5.txt"

# An edit saved through the signatures menu's last item ("Zapisz") lands in syg5.txt.
xdotool key ctrl+Home
xdotool type --delay 50 'Xy'
xdotool key alt+d
wait_windows 2
xdotool key Up Return
wait_windows 1
saved() { head -c 4 syg5.txt | grep -q '^Xy--'; }
eventually saved || e2e_fail "Zapisz did not write syg5.txt: $(head -c 10 syg5.txt | od -c | head -1)"
cmp -s <(tail -c +3 syg5.txt) "$here/../example/syg5.txt" || e2e_fail "syg5.txt changed beyond the edit"

# Alt+O, Enter: the Info window comes up modal at the top right; its OK closes it.
xdotool key alt+o
wait_windows 2
xdotool key Return
info=$(e2e_wait_window '^Info$' 5) || e2e_fail "the Info window did not show"
read -r ix iy iw < <(xwininfo -id "$info" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} END{print x, y, w}')
screen_width=$(xwininfo -root | awk '/Width:/{print $2}')
[ "$ix" = $((screen_width - iw - 20)) ] && [ "$iy" = 20 ] || e2e_fail "Info window at $ix,$iy"
xdotool mousemove $((ix + 84)) $((iy + 64)) click 1
info_closed() { ! xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; }
eventually info_closed || e2e_fail "OK did not close the Info window"
xdotool windowfocus --sync "$window"

# Alt+P, Enter: "Koniec" ends the program without a question.
xdotool key alt+p
wait_windows 2
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
[ "$e2e_status" = 0 ] || e2e_fail "the program ended with status $e2e_status"
echo "PASS"
