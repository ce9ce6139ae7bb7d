#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line: --help and --version, a wrong option and a missing display end before any
# window; --user-folder, as the menu entry starts the program, works in the user's own folder,
# filled from the installed examples without overwriting the user's files.
set -euo pipefail
bin=$1
. "$2"

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

e2e_check_command_line "$work" "$bin/Dorezeduva" "Dorezeduva 1.0.0" --bogus -x --user-folder=tak
# One file is taken, as "Otwórz" takes it; a second is bad use.
e2e_run "$work" 0 "$bin/Dorezeduva" --help
grep -q '^Użycie: Dorezeduva \[opcje\] \[PLIK\]$' "$work/out" ||
    e2e_fail "--help names no PLIK: $(head -1 "$work/out")"
e2e_run "$work" 2 "$bin/Dorezeduva" a.txt b.txt
grep -q 'b.txt' "$work/err" || e2e_fail "a second file: $(cat "$work/err")"

# An installed layout: the program in prefix/bin, its examples in prefix/share/narzedzia.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/narzedzia/dorezeduva" "$work/home" "$work/empty"
cp "$bin/Dorezeduva" "$prefix/bin/"
cp "$here/../example/"*.txt "$prefix/share/narzedzia/dorezeduva/"
user="$work/home/.local/share/narzedzia/dorezeduva"
mkdir -p "$user"
printf 'Moja sygnaturka\r\n' >"$user/syg1.txt"

cd "$work/empty"
HOME="$work/home" XDG_DATA_HOME= "$prefix/bin/Dorezeduva" --user-folder &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
! xdotool search --onlyvisible --name '^Wersopis$' >/dev/null 2>&1 ||
    e2e_fail "a start-up error was reported"
cmp -s "$user/info.txt" "$here/../example/info.txt" || e2e_fail "info.txt was not copied"
cmp -s "$user/ASCII.txt" "$here/../example/ASCII.txt" || e2e_fail "ASCII.txt was not copied"
[ "$(cat "$user/syg1.txt")" = $'Moja sygnaturka\r' ] || e2e_fail "the user's syg1.txt was overwritten"
[ -z "$(ls -A "$work/empty")" ] || e2e_fail "files appeared in the starting folder"

# The collections come from the user's folder: the user's own syg1.txt.
e2e_key "$window" alt+d
e2e_wait_windows Dorezeduva 2
xdotool key 1
e2e_wait_windows Dorezeduva 1
xdotool key ctrl+a ctrl+c
own_signature() { [ "$(e2e_clipboard)" = "Moja sygnaturka" ]; }
eventually own_signature || e2e_fail "syg1.txt was not read from the user's folder: $(e2e_clipboard)"

e2e_key "$window" alt+p
e2e_wait_windows Dorezeduva 2
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
[ "$e2e_status" = 0 ] || e2e_fail "the program ended with status $e2e_status"
echo "PASS"
