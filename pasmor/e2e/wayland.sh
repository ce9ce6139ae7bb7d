#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Natively on Wayland, under a headless weston and no X server: the pattern window covers the
# output, carries the menu entry's id as app id, and the arrow key steps to the next pattern.
# Leaves a screenshot in $E2E_SHOTS/wayland-pasmor.png if set.
set -u
bin=$1
. "$2"
work=$(mktemp -d)
trap 'e2e_stop_weston; rm -rf "$work"' EXIT

e2e_start_weston "$work/wayland" 1024 768 || exit 77
mkdir -p "$work/home"
(cd "$work/home" && exec env HOME="$work/home" "$bin/Pasmor") &
pid=$!
window=$(e2e_wl_window org.narzedzia.Pasmor) || e2e_fail "no window with app id org.narzedzia.Pasmor"
read -r x y width height state <<<"$(head -n 1 <<<"$window")"
[ "$x,$y ${width}x${height} $state" = "0,0 1024x768 fullscreen" ] ||
    e2e_fail "window at $x,$y ${width}x${height} $state, not covering the 1024x768 output"
[ "$(tail -n 1 <<<"$window")" = "Rastrik" ] || e2e_fail "title: $window"

# The arrow key draws another pattern over the whole output.
sleep 0.5
e2e_wl_screenshot "$work/first.png" || e2e_fail "no screenshot"
e2e_wl_key Right
stepped() {
    e2e_wl_screenshot "$work/next.png" &&
        [ "$(compare -metric AE "$work/first.png" "$work/next.png" null: 2>&1)" -gt 100000 ]
}
eventually stepped || e2e_fail "Right did not step to another pattern"

[ -z "${E2E_SHOTS:-}" ] || cp "$work/next.png" "$E2E_SHOTS/wayland-pasmor.png"
kill "$pid"
wait "$pid" 2>/dev/null
echo "PASS"
