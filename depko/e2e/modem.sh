#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The modem route with the modem service stand-in on a private system bus: `Depko --send` with no
# display at all, then the real window, each message reaching the stand-in as the modem would
# send it. With DEPKO_SCREENSHOT set, the window after its send (status tool tip shown) is
# saved there.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private-bus.sh"
depko_bus_session

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/kalwex" "$XDG_DATA_HOME/kalwex/tools"
printf '[send]\nroute=modem\n' >"$XDG_CONFIG_HOME/kalwex/Depko.conf"
printf 'Anna=602000222\r\n' >"$XDG_DATA_HOME/kalwex/tools/SMSBook.txt"

"$bin/modem-sim" --modem sends:861234567890123 >"$work/sim.log" 2>&1 &
depko_service=$!
for _ in $(seq 100); do grep -q '^READY' "$work/sim.log" && break; sleep 0.1; done
grep -q '^READY' "$work/sim.log" || e2e_fail "the stand-in did not start: $(cat "$work/sim.log")"
modem=/org/freedesktop/ModemManager1/Modem/0

# Without a display: the text as an argument, then from standard input.
e2e_run "$work" 0 env -u DISPLAY "$bin/Depko" --send 601234567 'Zażółć gęślą jaźń'
[ "$(cat "$work/out")" = 'Wiadomość SMS Wysłana ! (1 SMS, alfabet UCS-2)' ] ||
    e2e_fail "--send printed: $(cat "$work/out")"
grep -qx "SEND $modem +48601234567 Zażółć gęślą jaźń" "$work/sim.log" ||
    e2e_fail "the modem was not given the message: $(cat "$work/sim.log")"
printf 'Ala ma kota\ni psa\n' | env -u DISPLAY "$bin/Depko" --send Anna --from Jan >"$work/out" ||
    e2e_fail "--send from standard input failed"
grep -qx "SEND $modem +48602000222 (Od:Jan) Ala ma kota\\\\ni psa" "$work/sim.log" ||
    e2e_fail "the piped message differs: $(cat "$work/sim.log")"
e2e_run "$work" 1 env -u DISPLAY "$bin/Depko" --send 60123456 x
grep -q 'Zły Numer Telefonu sieci GSM !' "$work/out" || e2e_fail "short number: $(cat "$work/out")"
e2e_run "$work" 2 env -u DISPLAY "$bin/Depko" --send 601234567 --route pigeon x

# The window: a number and a message typed, the send button pressed.
e2e_start_window_manager
"$bin/Depko" >"$work/depko.log" 2>&1 &
depko=$!
win=$(e2e_wait_window '^Kalwex - Tirlik V1.0$') || e2e_fail "no Depko window"
xdotool mousemove --window "$win" 80 109 click 1
e2e_key "$win" 5 0 1 2 2 2 2 2 2
xdotool mousemove --window "$win" 100 140 click 1
xdotool type --window "$win" --delay 30 "Ala ma kota"
xdotool mousemove --window "$win" 280 157 click 1
for _ in $(seq 100); do
    grep -q "^SEND $modem +48501222222 Ala ma kota$" "$work/sim.log" && break
    sleep 0.1
done
grep -q "^SEND $modem +48501222222 Ala ma kota$" "$work/sim.log" ||
    e2e_fail "the window's message did not reach the modem: $(cat "$work/sim.log" "$work/depko.log")"
if [ -n "${DEPKO_SCREENSHOT:-}" ]; then
    sleep 1
    xdotool mousemove --window "$win" 150 74
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root -crop "$((WIDTH + 300))x$((HEIGHT + 90))+$((X - 20))+$((Y - 40))" \
        "$DEPKO_SCREENSHOT" || e2e_fail "no screenshot"
fi
kill "$depko"
e2e_wait_exit "$depko" || e2e_fail "Depko did not end"
[ -n "${e2e_wm:-}" ] && kill "$e2e_wm" 2>/dev/null
exit 0
