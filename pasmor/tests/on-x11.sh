#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a window test on the X server that run-e2e.sh has started; its first argument is the
# test program.
set -u
exec "$1"
