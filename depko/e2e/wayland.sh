#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Natively on Wayland, under a headless weston and no X server: the window shows at its size
# with the menu entry's id as app id, and takes the keyboard: a contact typed with Polish
# letters and saved with the keys alone lands in the contact book. Leaves a screenshot in
# $E2E_SHOTS/wayland-depko.png if set.
set -u
bin=$1
. "$2"
work=$(mktemp -d)
trap 'e2e_stop_weston; rm -rf "$work"' EXIT

e2e_start_weston "$work/wayland" || exit 77
mkdir -p "$work/home" "$work/run"
# Qt's own window frame left out, the compositor's window is the program's client area.
(cd "$work/run" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_HOME="$work/home/data" QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$bin/Depko") &
pid=$!
window=$(e2e_wl_window org.narzedzia.Depko) || e2e_fail "no window with app id org.narzedzia.Depko"
read -r _ _ width height state <<<"$(head -n 1 <<<"$window")"
[ "${width}x${height} $state" = "305x167 normal" ] ||
    e2e_fail "window ${width}x${height} $state, not 305x167 normal"
[ "$(tail -n 1 <<<"$window")" = "Kalwex - Tirlik V1.0" ] || e2e_fail "title: $window"

# The contact box has the focus; Telefon is three fields on, Zapisz two back from there.
e2e_wl_type "Łucja Żak"
e2e_wl_key Tab Tab Tab
e2e_wl_type "600100200"
e2e_wl_key shift+Tab shift+Tab space
book="$work/home/data/kalwex/tools/SMSBook.txt"
expected=$(printf '\xa3ucja \xafak=600100200')
saved() { grep -qaF "$expected" "$book" 2>/dev/null; }
eventually saved || e2e_fail "the contact book does not hold the typed contact: $(od -c "$book" 2>&1 | head -3)"

[ -z "${E2E_SHOTS:-}" ] || e2e_wl_screenshot "$E2E_SHOTS/wayland-depko.png"
kill "$pid"
wait "$pid" 2>/dev/null
echo "PASS"
