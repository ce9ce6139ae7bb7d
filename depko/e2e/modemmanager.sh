#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real modem service, started on a private system bus with no modem attached: the command
# line says there is no modem, with the reason, and ends in good time.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private-bus.sh"
daemon=$(command -v ModemManager || echo /usr/sbin/ModemManager)
[ -x "$daemon" ] || { echo "ModemManager is not installed" >&2; exit 77; }
depko_bus_session

"$daemon" >"$work/mm.log" 2>&1 &
depko_service=$!
for _ in $(seq 150); do
    depko_bus_has org.freedesktop.ModemManager1 && break
    kill -0 "$depko_service" 2>/dev/null || break
    sleep 0.1
done
if ! depko_bus_has org.freedesktop.ModemManager1; then
    echo "ModemManager does not start here: $(tail -n 3 "$work/mm.log")" >&2
    exit 77
fi

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
e2e_run "$work" 1 timeout 60 env -u DISPLAY "$bin/Depko" --send 601234567 --route modem 'Ala ma kota'
[ "$(cat "$work/out")" = 'Nieznany Błąd !!!' ] || e2e_fail "printed: $(cat "$work/out")"
grep -q '^Depko: Brak modemu' "$work/err" || e2e_fail "no reason given: $(cat "$work/err")"
kill -0 "$depko_service" 2>/dev/null || e2e_fail "ModemManager ended under the test"
exit 0
