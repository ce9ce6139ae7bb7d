#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# alert started from an empty home on a message file of one record: its box as it first
# appears must match first-frame.png pixel for pixel.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
messages=$(mktemp -d)
trap 'rm -rf "$messages"' EXIT
printf 'Bzdurnik\r\nKomunikat zupe\xb3nie g\xb3upi.\r\n1\r\n' > "$messages/komunikaty.dat"
e2e_check_first_frame "$here/first-frame.png" '^Bzdurnik$' "$bin/alert" "$messages/komunikaty.dat"
