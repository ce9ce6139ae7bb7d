#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line: --help and --version, a wrong option or value and a missing display end
# before any box; --user-folder, as the menu entry starts the program, reads the messages from
# the user's own folder, filled from the installed example without overwriting the user's file;
# --autostart on writes a valid login entry that starts it so, off removes it, with no display
# needed.
set -u
bin=$1
. "$2"

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

e2e_check_command_line "$work" "$bin/alert" "alert 1.01" --bogus -x --user-folder=tak \
    --autostart=tak --timeout=0 --timeout=pięć --autostart

# An installed layout: the program in prefix/bin, its example in prefix/share/narzedzia/alert.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/narzedzia/alert" "$work/home" "$work/empty"
cp "$bin/alert" "$prefix/bin/"
cp "$here/../example/komunikaty.dat" "$prefix/share/narzedzia/alert/"
cd "$work/empty"

# First use from the menu: the folder is made and given the example; no run-time error.
HOME="$work/home" XDG_DATA_HOME= "$prefix/bin/alert" --user-folder 2>"$work/err" &
pid=$!
win=$(e2e_wait_window . 10) || e2e_fail "no box on first use: $(cat "$work/err")"
user="$work/home/.local/share/narzedzia/alert"
cmp -s "$user/komunikaty.dat" "$here/../example/komunikaty.dat" || e2e_fail "example not copied"
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status on first use: $(cat "$work/err")"

# The user's own file stays and is the one read.
printf 'M\xf3j tytu\xb3\r\nM\xf3j komunikat\r\n1\r\n' >"$user/komunikaty.dat"
XDG_DATA_HOME="$work/home/.local/share" "$prefix/bin/alert" --user-folder &
pid=$!
e2e_wait_window '^Mój tytuł$' 10 >/dev/null || e2e_fail "the user's own message not shown"
win=$(e2e_wait_window '^Mój tytuł$')
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end"
LC_ALL=C grep -q "M.j komunikat" "$user/komunikaty.dat" || e2e_fail "the user's file was overwritten"

# Started from a shell without the option: the working folder, here without a message file.
"$prefix/bin/alert" 2>"$work/err" &
pid=$!
win=$(e2e_wait_window '^Bzdurnik$' 10) || e2e_fail "no report without the option"
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end"
[ "$e2e_status" = 1 ] && grep -qF "($work/empty/komunikaty.dat)" "$work/err" ||
    e2e_fail "working folder not used: $(cat "$work/err")"

# Login start: written without a display, valid, and its command shows the user's message.
config="$work/config"
e2e_run "$work" 0 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" \
    "$prefix/bin/alert" --autostart on
entry="$config/autostart/org.narzedzia.alert.desktop"
[ -f "$entry" ] || e2e_fail "no login entry written"
desktop-file-validate "$entry" >"$work/validate" 2>&1 && [ ! -s "$work/validate" ] ||
    e2e_fail "login entry not valid: $(cat "$work/validate")"
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$command" = "$prefix/bin/alert --user-folder" ] || e2e_fail "login entry runs '$command'"
(cd "$work/empty" && XDG_DATA_HOME="$work/home/.local/share" $command) &
pid=$!
win=$(e2e_wait_window '^Mój tytuł$' 10) || e2e_fail "the login entry's command shows no message"
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end"
e2e_run "$work" 0 env -u DISPLAY XDG_CONFIG_HOME="$config" "$prefix/bin/alert" --autostart off
[ ! -e "$entry" ] || e2e_fail "login entry not removed"
echo "alert command line end-to-end: passed"
