#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the gateway simulator in the background, runs Depko against it, and stops the
# simulator when Depko ends.
set -euo pipefail
bin=${1:?usage: run.sh <bin dir>}
here=$(cd "$(dirname "$0")" && pwd)

"$bin/gateway-sim" &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT

cd "$here/example"
status=0
"$bin/Depko" || status=$?
exit "$status"
