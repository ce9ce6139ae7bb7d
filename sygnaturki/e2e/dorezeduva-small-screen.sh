#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The editor on a small screen under a window manager (openbox): at scale 1.6 the 1024 x 768
# screen is 640 x 480 to the program, too narrow for the window at its designed place, so the
# window comes up moved left, wholly on the screen, frame included.
set -euo pipefail
bin=$1
. "$2"
e2e_start_window_manager || { echo "SKIP: no openbox"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$e2e_wm" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$here/../example/"*.txt "$work/"
cd "$work"

HOME="$work/home" QT_SCALE_FACTOR=1.6 "$bin/Dorezeduva" &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
# "left top right bottom" of the window's frame on the screen, once the frame is drawn.
frame() {
    local left right top bottom x y w h
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))"
}
on_screen() {
    read -r l t r b < <(frame)
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$screen_width" ] && [ "$b" -le "$screen_height" ]
}
for _ in $(seq 30); do
    on_screen && break
    sleep 0.1
done
on_screen || e2e_fail "the window's frame $(frame) is not inside the ${screen_width}x$screen_height screen"
# Moved left, and no further than needed: its right edge stands by the screen's edge, give or
# take the frame the program guesses before the window manager has drawn one.
read -r l _ r _ < <(frame)
[ "$l" -lt $((298 * 16 / 10)) ] || e2e_fail "the window was not moved left: frame $(frame)"
[ $((screen_width - r)) -le 16 ] || e2e_fail "the window was moved further than needed: frame $(frame)"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
