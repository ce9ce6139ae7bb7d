#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the gateway simulator in the background, runs Depko against it, and stops the
# simulator when Depko ends. Depko reads a settings file of this run's own that points every
# gateway at the simulator, so nothing leaves the machine.
set -euo pipefail
bin=${1:?usage: run.sh <bin dir>}
here=$(cd "$(dirname "$0")" && pwd)
port=${DEPKO_SIM_PORT:-48765}

config=$(mktemp -d)
"$bin/gateway-sim" --port "$port" &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; rm -rf "$config"' EXIT
mkdir -p "$config/kalwex"
printf '[gateways]\nplus=localhost:%s\nera_page=localhost:%s\nera_send=localhost:%s\nidea=localhost:%s\n' \
    "$port" "$port" "$port" "$port" >"$config/kalwex/Depko.conf"

cd "$here/example"
status=0
XDG_CONFIG_HOME=$config "$bin/Depko" || status=$?
exit "$status"
