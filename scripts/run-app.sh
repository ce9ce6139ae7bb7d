#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts one program from its example working folder (each program reads its files from the
# current folder). A program may ship run/<App>.sh beside its sources for extra set-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"

case "${1:-}" in
    alert)      folder=alert ;;
    Depko)      folder=depko ;;
    Pasmor)     folder=pasmor ;;
    Dorezeduva) folder=sygnaturki ;;
    *) echo "usage: make run APP=<Depko|Pasmor|Dorezeduva|alert>" >&2; exit 2 ;;
esac

if [ -x "$root/$folder/run.sh" ]; then
    exec "$root/$folder/run.sh" "$bin"
fi
cd "$root/$folder/example"
exec "$bin/$1"
