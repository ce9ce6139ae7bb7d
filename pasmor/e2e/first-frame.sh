#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pasmor started from an empty home, full screen at 1024 x 768: its window as it first appears
# must match first-frame.png pixel for pixel.
set -u
bin=$1
. "$2"
here=$(cd "$(dirname "$0")" && pwd)
e2e_check_first_frame "$here/first-frame.png" '^Rastrik$' "$bin/Pasmor"
