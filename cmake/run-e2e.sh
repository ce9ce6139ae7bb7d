#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-e2e.sh <script> <bin dir> <helper library>: runs an end-to-end script under its own X
# server. The display number starts at a random point, so parallel runs on one machine do not
# race for the same number.
set -u
exec xvfb-run --auto-servernum --server-num=$((100 + RANDOM % 800)) --error-file=/dev/stderr \
    --server-args="-screen 0 1024x768x24 -nolisten tcp" bash "$@"
