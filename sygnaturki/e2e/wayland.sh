#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Natively on Wayland, under a headless weston and no X server: the editor shows at its size
# with the menu entry's id as app id, and takes Polish letters from the keyboard: typed at the
# top of a collection picked from the signatures menu and saved through the same menu, they
# land in the file in Windows-1250; "Koniec" ends it. Leaves a screenshot in
# $E2E_SHOTS/wayland-dorezeduva.png if set.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'e2e_stop_weston; rm -rf "$work"' EXIT

e2e_start_weston "$work/wayland" || exit 77
mkdir -p "$work/run"
cp "$here/../example/"*.txt "$work/run/"
# Qt's own window frame left out, the compositor's window is the program's client area.
(cd "$work/run" && exec env HOME="$work" QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$bin/Dorezeduva") &
pid=$!
window=$(e2e_wl_window org.narzedzia.Dorezeduva) ||
    e2e_fail "no window with app id org.narzedzia.Dorezeduva"
read -r _ _ width height state <<<"$(head -n 1 <<<"$window")"
[ "${width}x${height} $state" = "410x280 normal" ] ||
    e2e_fail "window ${width}x${height} $state, not 410x280 normal"
[ "$(tail -n 1 <<<"$window")" = "ASCII Edytor" ] || e2e_fail "title: $window"

# Alt+D drops the signatures menu; "5" picks the five-line collection; its last item saves.
e2e_wl_key alt+d
sleep 0.3
e2e_wl_key 5
sleep 0.3
e2e_wl_key ctrl+Home
e2e_wl_type "Żółć gęślą"
e2e_wl_key alt+d
sleep 0.3
e2e_wl_key Up Return
expected=$(printf '\xaf\xf3\xb3\xe6 g\xea\x9cl\xb9')
saved() { head -c 10 "$work/run/syg5.txt" | grep -qaF "$expected"; }
eventually saved ||
    e2e_fail "syg5.txt does not start with the typed letters: $(head -c 12 "$work/run/syg5.txt" | od -c | head -2)"

[ -z "${E2E_SHOTS:-}" ] || e2e_wl_screenshot "$E2E_SHOTS/wayland-dorezeduva.png"
# Alt+P, Enter: "Koniec" ends the program, and it leaves the compositor whole.
e2e_wl_key alt+p
sleep 0.3
e2e_wl_key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end after Koniec"
[ "$e2e_status" = 0 ] || e2e_fail "the program ended with status $e2e_status"
echo "PASS"
