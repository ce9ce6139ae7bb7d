# SPDX-License-Identifier: MIT
# Sourced by the modem end-to-end tests: depko_private_bus <folder> starts a dbus-daemon of the
# test's own as the system bus (DBUS_SYSTEM_BUS_ADDRESS is exported), leaving its process id in
# $depko_bus. Returns 1 when dbus-daemon cannot run here.
depko_private_bus() {
    local folder=$1 config
    config="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sim/system-bus.conf"
    command -v dbus-daemon >/dev/null || return 1
    dbus-daemon --config-file="$config" --nofork --print-address=1 >"$folder/bus-address" &
    depko_bus=$!
    for _ in $(seq 100); do
        [ -s "$folder/bus-address" ] && break
        sleep 0.1
    done
    [ -s "$folder/bus-address" ] || return 1
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$folder/bus-address")
    export DBUS_SYSTEM_BUS_ADDRESS
}

# depko_bus_session: a scratch folder $work and a private system bus for the script, both gone
# when it ends, after the service it started (its process id in $depko_service). Exits 77 when
# dbus-daemon cannot run here.
depko_bus_session() {
    work=$(mktemp -d)
    depko_bus=""
    depko_service=""
    trap depko_bus_finish EXIT
    depko_private_bus "$work" || { echo "dbus-daemon cannot run here" >&2; exit 77; }
}

depko_bus_finish() {
    [ -n "$depko_service" ] && kill "$depko_service" 2>/dev/null
    [ -n "$depko_bus" ] && kill "$depko_bus" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

# depko_bus_has <name>: whether a program owns the name on the private bus.
depko_bus_has() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
