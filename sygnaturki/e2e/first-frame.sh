#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Dorezeduva started from an empty home in a copy of its example folder: its window as it
# first appears must match first-frame.png pixel for pixel.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
e2e_check_first_frame "$here/first-frame.png" '^ASCII Edytor$' "$bin/Dorezeduva" "$here/../example/"*.txt
