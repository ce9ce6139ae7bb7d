#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a 1024 x 768 screen: the window covers the screen and carries its icon at every size, the
# colour bars button draws six bars with their boundaries where they belong, a pop-up menu
# passing over them leaves them whole, the keyboard steps through every pattern, the
# "Kalibracja" submenu draws each of its patterns, one frame of the moving bar moves it by one
# step, and "Koniec" ends the program. The bars are saved as the program's screenshot when PASMOR_SCREENSHOT names
# a file.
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

# The window icon comes at every size drawn for it, so a title bar or task bar on a plain or
# scaled screen picks a sharp one.
icons=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9 \n' | xargs)
[ "$icons" = "16 16 24 24 32 32 48 48 64 64 96 96" ] || e2e_fail "window icon sizes: '$icons'"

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

[ -n "${PASMOR_SCREENSHOT:-}" ] && cp "$work/bars.png" "$PASMOR_SCREENSHOT"

# Keyboard stepping: every pattern in turn from the bars on, round to the bars again, each
# checked along row 300 (all 1024 columns) against its rule. The panel is hidden first so it
# covers nothing.
row_mismatches() { # <png> <kind> <value>: columns of row 300 that break the rule
    convert "$1" -crop 1024x1+0+300 +repage -depth 8 txt:- |
        awk -v kind="$2" -v v="$3" -v y=300 -F'[(),: ]+' '
        function bar6(x, s,    k) { k = int(x / s); return k > 5 ? 5 : k }
        NR > 1 {
            x = $1; r = $3; g = $4; b = $5
            split("255,255,0 0,0,255 0,255,0 255,0,255 255,0,0 0,255,255", cb, " ")
            split("255 200 150 100 50 0", gs, " ")
            split("255,0,0 0,255,0 0,0,255 255,255,0 0,255,255 255,0,255", fc, " ")
            e = ""
            if (kind == "bars") e = cb[bar6(x, 171) + 1]
            else if (kind == "grey") { l = gs[bar6(x, 171) + 1]; e = l "," l "," l }
            else if (kind ~ /raster/) {
                split(v, p, "/"); s = p[2]; o = p[1]
                line = ((o != "h") && x % s == 0) || ((o != "v") && y % s == 0)
                on = kind == "raster" ? "0,0,0" : "255,255,255"
                off = kind == "raster" ? "255,255,255" : "0,0,0"
                e = line ? on : off
            }
            else if (kind == "field") e = fc[v]
            else if (kind == "ramp") {
                l = int(x * 256 / 1024)
                e = (v ~ /r/ ? l : 0) "," (v ~ /g/ ? l : 0) "," (v ~ /b/ ? l : 0)
            }
            else if (kind == "steps") { l = v + 2 * int(x * 16 / 1024); e = l "," l "," l }
            else if (kind == "checker") e = (x + y) % 2 == 0 ? "255,255,255" : "0,0,0"
            else if (kind == "uniform") e = v "," v "," v
            else if (kind == "black") e = "0,0,0"
            else if (kind == "bar") { white += (r g b == "255255255"); next }
            else if (kind == "gamma") {
                # Row 300 is even (white) and crosses the squares (rows 295 to 396).
                split("174 180 186 191 195", gl, " ")
                c = 0; while (c < 4 && x >= int((c + 1) * 1024 / 5)) c++
                left = int(c * 1024 / 5) + 51
                l = (x >= left && x < left + 102) ? gl[c + 1] : 255
                e = l "," l "," l
            }
            else if (kind == "levels") {
                c = 0; while (c < 16 && x >= int((c + 1) * 1024 / 17)) c++
                l = v + c; e = l "," l "," l
            }
            else if (kind == "bars75") {
                split("191,191,191 191,191,0 0,191,191 0,191,0 191,0,191 191,0,0 0,0,191 0,0,0", b75, " ")
                c = 0; while (c < 7 && x >= int((c + 1) * 1024 / 8)) c++
                e = b75[c + 1]
            }
            else if (kind == "subcols") { split("255,0,0 0,255,0 0,0,255", p3, " "); e = p3[x % 3 + 1] }
            else if (kind == "subrows") { split("255,0,0 0,255,0 0,0,255", p3, " "); e = p3[y % 3 + 1] }
            else if (kind == "geometry") {
                d = (x - 512) ^ 2 + (y - 384) ^ 2 - 383 ^ 2
                w = x == 0 || x == 1023 || x % 64 == 0 || y % 64 == 0 || (d <= 383 && d >= -383)
                e = w ? "255,255,255" : "0,0,0"
            }
            else if (kind == "overscan") {
                w = 0
                split("0 25 51 102", ix, " ")
                for (k = 1; k <= 4; k++) w = w || x == ix[k] || x == 1023 - ix[k]
                e = w ? "255,255,255" : "0,0,0"
            }
            else if (kind == "zone") {
                l = int(127.5 + 127.5 * cos(3.141592653589793 * ((x - 512) ^ 2 + (y - 384) ^ 2) / 768) + 0.5)
                if (r != g || g != b || r - l > 1 || l - r > 1) bad++
                next
            }
            else if (kind == "white") e = "255,255,255"
            if (r "," g "," b != e) bad++
        }
        END { if (kind == "bar") print (white == 32 ? 0 : 1000 + white); else print bad + 0 }'
}

# Keys to the pattern window. The first OpenGL drawing (the moving bar) makes the window
# anew for composed drawing, under a new id, so the id is looked up each time.
pattern_key() {
    id=$(e2e_wait_window '^Rastrik$') || e2e_fail "the pattern window is gone"
    e2e_key "$id" "$@"
}

# Row 300 of the screen against a rule, tried again for a while: a pattern drawn through OpenGL
# for the first time takes the window a moment longer.
row_follows() { # <kind> <value>
    local tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        e2e_screenshot "$work/step.png"
        bad=$(row_mismatches "$work/step.png" "$1" "$2")
        [ "$bad" = 0 ] && return 0
        sleep 0.3
    done
    return 1
}

xdotool key --window "$id" h
sleep 0.3
expected=("picture -" "bars -" "grey -")
for o in v h g; do for s in 2 3 4 7 21 51; do expected+=("raster $o/$s"); done; done
for i in 1 2 3 4 5 6; do expected+=("field $i"); done
expected+=("ramp rgb" "ramp r" "ramp g" "ramp b" "steps 0" "steps 225" "checker -")
for o in v h g; do for s in 2 3 4 7 21 51; do expected+=("whiteraster $o/$s"); done; done
expected+=("uniform 64" "uniform 128" "uniform 191" "black -" "bar -")
calibrated=("gamma -" "levels 0" "levels 239" "bars75 -" "subcols -" "subrows -" "geometry -"
            "overscan -" "zone -")
expected+=("${calibrated[@]}" "white -")
for i in $(seq 2 $((${#expected[@]} - 1))) 0 1; do
    pattern_key Right
    sleep 0.3
    set -- ${expected[$i]}
    [ "$1" = picture ] && continue
    row_follows "$1" "$2" || e2e_fail "pattern $i ($1 $2): $bad columns of row 300 off the rule"
done

# The "Kalibracja" submenu (the ninth item of the pop-up menu), each of its patterns in turn,
# checked along row 300.
for i in "${!calibrated[@]}"; do
    xdotool mousemove 300 200 click 3
    sleep 0.4
    xdotool key Down Down Down Down Down Down Down Down Down Right
    for _ in $(seq "$i"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
    set -- ${calibrated[$i]}
    row_follows "$1" "$2" || e2e_fail "Kalibracja item $((i + 1)) ($1 $2): $bad columns of row 300 off the rule"
done

# The moving bar, one before the gamma: held by Space, each Right is one frame, and one frame
# moves the bar by one step, the same each time.
xdotool mousemove 300 200 click 3
sleep 0.4
xdotool key Down Down Down Down Down Down Down Down Down Right Return
row_follows gamma - || e2e_fail "Kalibracja, Gamma: $bad columns of row 300 off the rule"
pattern_key Left
row_follows bar - || e2e_fail "the moving bar did not show"
pattern_key space
sleep 0.3
bar_start() { # <png>: the column where the white bar begins on row 300
    convert "$1" -crop 1024x1+0+300 +repage -depth 8 txt:- |
        awk -F'[(),: ]+' 'NR > 1 { w[$1] = ($3 == 255) }
            END { for (x = 0; x < 1024; x++) if (w[x] && !w[(x + 1023) % 1024]) { print x; exit } }'
}
positions=()
for frame in 0 1 2; do
    [ "$frame" -gt 0 ] && pattern_key Right && sleep 0.3
    e2e_screenshot "$work/frame.png"
    [ "$(row_mismatches "$work/frame.png" bar -)" = 0 ] || e2e_fail "frame $frame: not one bar"
    positions+=("$(bar_start "$work/frame.png")")
done
step1=$(( (positions[1] - positions[0] + 1024) % 1024 ))
step2=$(( (positions[2] - positions[1] + 1024) % 1024 ))
[ "$step1" -gt 0 ] && [ "$step1" = "$step2" ] ||
    e2e_fail "consecutive frames moved the bar by $step1 and $step2 pixels (at ${positions[*]})"
pattern_key space

pattern_key h
sleep 0.3

# With a window manager: the About box has a title but no title-bar buttons, and the floating
# panel lands where it is dropped, also on its second drag.
if e2e_start_window_manager; then
    xdotool mousemove 883 664 click 1 # "O programie"
    about=$(e2e_wait_window '^O programie$') || e2e_fail "the About box did not appear"
    hints=$(xprop -id "$about" _MOTIF_WM_HINTS)
    echo "$hints" | grep -q '= 0x3, 0x4, 0xa, 0x0, 0x0' || e2e_fail "About box hints: $hints"
    xdotool key --window "$about" alt+F4
    sleep 0.5
    xdotool search --onlyvisible --name '^O programie$' >/dev/null ||
        e2e_fail "a window manager's close closed the About box"
    xdotool windowactivate --sync "$id" 2>/dev/null
    sleep 0.5
    drag() { # <x> <y> <dx> <dy>
        xdotool mousemove "$1" "$2" && sleep 0.2 && xdotool mousedown 1 && sleep 0.2
        xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) && sleep 0.2
        xdotool mousemove $(($1 + $3)) $(($2 + $4)) && sleep 0.2 && xdotool mouseup 1
        sleep 0.6
    }
    drag 728 700 -300 -300
    drag 428 400 100 50
    panel=$(e2e_wait_window '^Panel sterowania$') || e2e_fail "the panel did not float"
    place=$(xwininfo -id "$panel" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x "," y}')
    [ "$place" = "524,398" ] || e2e_fail "the floating panel is at $place, dropped at 524,398"
    kill "$e2e_wm"
    sleep 0.5
fi

# "Koniec" is the last item of the pop-up menu.
xdotool mousemove 300 200 click 3
sleep 0.5
xdotool key Up Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end after Koniec"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status"
echo "PASS"
