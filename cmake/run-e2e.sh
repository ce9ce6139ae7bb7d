#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-e2e.sh <script> <bin dir> <helper library>: runs an end-to-end script under its own X
# server. The display number starts at a random point (given before --auto-servernum, which
# looks for a free number from there), so parallel runs on one machine do not race for it; and
# the script starts only once the server answers. -noreset keeps the server from resetting, and
# refusing connections meanwhile, each time a program under test closes its last connection.
set -u
exec xvfb-run --server-num=$((100 + RANDOM % 800)) --auto-servernum --error-file=/dev/stderr \
    --server-args="-screen 0 1024x768x24 -nolisten tcp -noreset" \
    bash -c 'for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done; exec bash "$@"' \
    run-e2e "$@"
