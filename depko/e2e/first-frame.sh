#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Depko started from an empty home in its example folder: the
# window as it first appears must match first-frame.png pixel for pixel (see e2e_first_frame).
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME" "$work/run"
cp "$here/../example/"* "$work/run/"
cd "$work/run"
"$bin/Depko" &
pid=$!
win=$(e2e_wait_window '^Kalwex - Tirlik V1.0$') || e2e_fail "no window"
e2e_first_frame "$here/first-frame.png" "$win" "$work"
