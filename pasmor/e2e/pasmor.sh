#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a 1024 x 768 screen: the window covers the screen, the colour bars button draws six bars
# with their boundaries where they belong, a pop-up menu passing over them leaves them whole,
# and "Koniec" ends the program.
set -u
bin=$1
. "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/Pasmor" &
pid=$!
id=$(e2e_wait_window '^Rastrik$') || e2e_fail "the pattern window did not appear"
sleep 1

geometry=$(xdotool getwindowgeometry "$id")
echo "$geometry" | grep -q 'Position: 0,0' || e2e_fail "window not at the origin: $geometry"
echo "$geometry" | grep -q 'Geometry: 1024x768' || e2e_fail "window not full screen: $geometry"

expect_pixel() { # <png> <x> <y> <R,G,B>
    local got
    got=$(e2e_pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || e2e_fail "pixel ($2, $3) is $got, expected $4"
}

expect_bars() { # <png> <y>: each bar's first and last column
    local yellow=255,255,0 blue=0,0,255 green=0,255,0 magenta=255,0,255 red=255,0,0 cyan=0,255,255
    expect_pixel "$1" 0 "$2" $yellow
    expect_pixel "$1" 170 "$2" $yellow
    expect_pixel "$1" 171 "$2" $blue
    expect_pixel "$1" 341 "$2" $blue
    expect_pixel "$1" 342 "$2" $green
    expect_pixel "$1" 512 "$2" $green
    expect_pixel "$1" 513 "$2" $magenta
    expect_pixel "$1" 683 "$2" $magenta
    expect_pixel "$1" 684 "$2" $red
    expect_pixel "$1" 854 "$2" $red
    expect_pixel "$1" 855 "$2" $cyan
    expect_pixel "$1" 1023 "$2" $cyan
}

# The panel starts at (724, 648); "Pasy kolorowe" is the second button of its first band.
xdotool mousemove 771 664 click 1
sleep 0.5
xdotool mousemove 400 100
sleep 0.5
e2e_screenshot "$work/bars.png"
expect_bars "$work/bars.png" 0
expect_bars "$work/bars.png" 300
expect_pixel "$work/bars.png" 100 767 255,255,0

# A pop-up menu opened over the bars and closed again: the bars come back whole.
xdotool mousemove 300 200 click 3
sleep 0.5
xdotool key Escape
sleep 0.5
e2e_screenshot "$work/exposed.png"
expect_bars "$work/exposed.png" 250
expect_pixel "$work/exposed.png" 300 210 0,0,255
expect_pixel "$work/exposed.png" 400 300 0,255,0

# "Koniec" is the last item of the pop-up menu.
xdotool mousemove 300 200 click 3
sleep 0.5
xdotool key Up Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end after Koniec"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status"
echo "PASS"
