#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Natively on Wayland, under a headless weston and no X server: the box shows with its caption,
# whole on the output, carries the menu entry's id as app id, and Return answers it and ends
# the program. Leaves a screenshot in $E2E_SHOTS/wayland-alert.png if set.
set -u
bin=$1
. "$2"
work=$(mktemp -d)
trap 'e2e_stop_weston; rm -rf "$work"' EXIT

e2e_start_weston "$work/wayland" || exit 77
mkdir -p "$work/run"
# One record of kind 0 (OK alone), Windows-1250.
printf 'Pytanie \xb3\xf3d\x9fkie\r\nCzy \xbf\xf3\xb3w jest zielony?\r\n0\r\n' >"$work/run/komunikaty.dat"
(cd "$work/run" && exec env HOME="$work" QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$bin/alert") &
pid=$!
window=$(e2e_wl_window org.narzedzia.alert) || e2e_fail "no window with app id org.narzedzia.alert"
read -r x y width height state <<<"$(head -n 1 <<<"$window")"
[ "$(tail -n 1 <<<"$window")" = "Pytanie łódźkie" ] || e2e_fail "caption: $window"
[ "$state" = normal ] && [ "$width" -ge 100 ] && [ "$height" -ge 60 ] && [ "$x" -ge 0 ] &&
    [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ] ||
    e2e_fail "box at $x,$y ${width}x${height} $state"

[ -z "${E2E_SHOTS:-}" ] || e2e_wl_screenshot "$E2E_SHOTS/wayland-alert.png"
e2e_wl_key Return
e2e_wait_exit "$pid" 10 || e2e_fail "Return did not end alert"
[ "$e2e_status" = 0 ] || e2e_fail "alert ended with status $e2e_status"
echo "PASS"
