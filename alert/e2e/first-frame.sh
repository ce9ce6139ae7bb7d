#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# alert started from an empty home on a message file of one record: the box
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
printf 'Bzdurnik\r\nKomunikat zupe\xb3nie g\xb3upi.\r\n1\r\n' > "$work/run/komunikaty.dat"
cd "$work/run"
"$bin/alert" &
pid=$!
win=$(e2e_wait_window '^Bzdurnik$') || e2e_fail "no window"
e2e_first_frame "$here/first-frame.png" "$win" "$work"
