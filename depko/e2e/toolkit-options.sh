#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt's own options (-style, -reverse, -platform, -display) are taken as every Qt program takes
# them; a display that is set but cannot be reached ends with the program's own one line.
set -u
bin=$1
. "$2"

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

e2e_check_toolkit_options "$work" "$bin/Depko" '^Kalwex - Tirlik V1.0$'
