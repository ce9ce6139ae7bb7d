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

"$bin/Dorezeduva" &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
xdotool windowfocus --sync "$window"
sleep 0.5

geometry=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "410x280" ] || e2e_fail "client area is $geometry, not 410x280"

shot="$work/okno.png"
e2e_screenshot "$shot"
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
memo=$(e2e_pixel "$shot" $((x + 300)) $((y + 240)))
status=$(e2e_pixel "$shot" $((x + 60)) $((y + 272)))
[ "$memo" != "$status" ] || e2e_fail "memo and status bar look alike ($memo)"
IFS=, read -r r g b <<<"$memo"
[ "$r" -lt 160 ] && [ "$r" = "$g" ] && [ "$g" = "$b" ] || e2e_fail "memo background is $memo, not a dark grey"
# White text on the memo: the introduction is shown.
white=$(convert "$shot" -crop "394x225+$((x + 8))+$((y + 32))" -fill black +opaque white \
        -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt 200 ] || e2e_fail "no white text in the memo ($white pixels)"

# Alt+D drops the signatures menu; "5" picks the five-line collection.
xdotool key --window "$window" alt+d
sleep 0.4
xdotool key 5
sleep 0.4
xdotool key ctrl+a ctrl+c
sleep 0.3
expected=$(iconv -f CP1250 -t UTF-8 syg5.txt | tr -d '\r')
[ "$(e2e_clipboard)" = "$expected" ] || e2e_fail "the clipboard does not hold syg5.txt"

# An edit saved through the signatures menu's last item ("Zapisz") lands in syg5.txt.
xdotool key ctrl+Home
xdotool type --delay 50 'Xy'
xdotool key alt+d
sleep 0.4
xdotool key Up Return
sleep 0.4
head -c 4 syg5.txt | grep -q '^Xy--' || e2e_fail "Zapisz did not write syg5.txt: $(head -c 10 syg5.txt | od -c | head -1)"
cmp -s <(tail -c +3 syg5.txt) "$here/../example/syg5.txt" || e2e_fail "syg5.txt changed beyond the edit"

# Alt+O, Enter: the Info window comes up modal at the top right; its OK closes it.
xdotool key alt+o
sleep 0.4
xdotool key Return
info=$(e2e_wait_window '^Info$' 5) || e2e_fail "the Info window did not show"
read -r ix iy iw < <(xwininfo -id "$info" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} END{print x, y, w}')
screen_width=$(xwininfo -root | awk '/Width:/{print $2}')
[ "$ix" = $((screen_width - iw - 20)) ] && [ "$iy" = 20 ] || e2e_fail "Info window at $ix,$iy"
xdotool mousemove $((ix + 84)) $((iy + 64)) click 1
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 || e2e_fail "OK did not close the Info window"
xdotool windowfocus --sync "$window"

# Alt+P, Enter: "Koniec" ends the program without a question.
xdotool key alt+p
sleep 0.4
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
[ "$e2e_status" = 0 ] || e2e_fail "the program ended with status $e2e_status"
echo "PASS"
