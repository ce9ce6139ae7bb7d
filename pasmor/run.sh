#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the pattern program full screen; it reads and writes no files of its own.
set -euo pipefail
exec "$1/Pasmor"
