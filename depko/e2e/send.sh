#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program started the way `make run` starts it: the gateway simulator comes up beside
# it, a typed number and message reach the simulator's Plus script, and the simulator stops
# when the program ends. With DEPKO_SCREENSHOT set, the window after the send is saved there.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

# Depko sends only while the machine has an address of its own besides loopback.
if ! hostname -I 2>/dev/null | tr ' ' '\n' | grep -qE '^[0-9]+\.' ; then
    echo "no non-loopback IPv4 address: nothing to send from" >&2
    exit 77
fi

"$here/run.sh" "$bin" > "$work/run.log" 2>&1 &
runner=$!
win=$(e2e_wait_window '^Kalwex - Tirlik V1.0$') || e2e_fail "no Depko window"
sleep 1.5 # the connection watch's first reading

# Window-relative points inside the number field, the memo and the send button.
xdotool mousemove --window "$win" 80 109 click 1
e2e_key "$win" 6 0 1 2 3 4 5 6 7
xdotool mousemove --window "$win" 100 140 click 1
xdotool type --window "$win" --delay 30 "Ala ma kota"

# On a loaded machine the watch's first reading may come after the first press, which the
# program then refuses as offline; a press during a send does nothing, so pressing again is safe.
for _ in 1 2 3; do
    xdotool mousemove --window "$win" 280 157 click 1
    for _ in $(seq 50); do
        grep -q '^POST /cgi-bin/mail2sms.pl HTTP/1.0' "$work/run.log" && break 2
        sleep 0.1
    done
done
grep -q '^POST /cgi-bin/mail2sms.pl HTTP/1.0' "$work/run.log" \
    || { cat "$work/run.log" >&2; e2e_fail "the simulator saw no Plus request"; }
e2e_screenshot "$work/sent.png"
if [ -n "${DEPKO_SCREENSHOT:-}" ]; then
    sleep 0.5
    import -window "$win" "$DEPKO_SCREENSHOT" || e2e_fail "no screenshot"
fi

sim=$(pgrep -P "$runner" -x gateway-sim)
depko=$(pgrep -P "$runner" -x Depko)
[ -n "$sim" ] && [ -n "$depko" ] || e2e_fail "simulator or program not running"
kill "$depko"
e2e_wait_exit "$runner" || e2e_fail "run.sh did not end with the program"
kill -0 "$sim" 2>/dev/null && e2e_fail "the simulator outlived the program"
exit 0
