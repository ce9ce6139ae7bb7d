#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's Polish fortune files (unpacked by the tests' set-up into $ALERT_FORTUNES): a file
# given on the command line shows one of its messages, its lines kept, under the file's name; a
# folder shows a message of one of its fortune files, never of an index; an index file given
# alone is no message file, named in the report.
set -u
bin=$1
. "$2"
fortunes="${ALERT_FORTUNES:-}/usr/share/games/fortunes/pl"
[ -d "$fortunes" ] || { echo "fortunes-pl was not downloaded"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# read_box <caption regex>: waits for the box and leaves what Ctrl+C copies of it in $copied.
read_box() {
    win=$(e2e_wait_window "$1") || e2e_fail "no box captioned '$1': $(cat "$work/err")"
    e2e_key "$win" ctrl+c
    copied=""
    for _ in $(seq 50); do
        copied=$(e2e_clipboard) && [ -n "$copied" ] && return 0
        sleep 0.1
    done
}

# The message between the copy's first rules after the caption.
message_of() {
    printf '%s\n' "$1" | awk '/^-+$/ { rules++; next } rules == 2'
}

# One file, whose messages are all poems of several lines: their line breaks are kept.
lines_seen=1
for _ in 1 2 3 4 5; do
    "$bin/alert" "$fortunes/stachura" 2>"$work/err" &
    pid=$!
    read_box '^stachura$'
    message=$(message_of "$copied")
    [ -n "$message" ] || e2e_fail "no message in: $copied"
    # Every line of the message is a line of the file, in UTF-8 as there.
    while IFS= read -r line; do
        grep -qxF -- "$line" "$fortunes/stachura" || e2e_fail "line not in the file: $line"
    done <<<"$message"
    lines=$(printf '%s\n' "$message" | wc -l)
    [ "$lines" -gt "$lines_seen" ] && lines_seen=$lines
    e2e_key "$win" Return
    e2e_wait_exit "$pid" || e2e_fail "alert did not end"
    [ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status: $(cat "$work/err")"
done
[ "$lines_seen" -gt 1 ] || e2e_fail "a message of several lines was shown as one"

# The whole folder.
"$bin/alert" "$fortunes" 2>"$work/err" &
pid=$!
win=$(e2e_wait_window . 10) || e2e_fail "no box for the folder: $(cat "$work/err")"
title=$(xdotool getwindowname "$win")
case "$title" in
    *.dat | *.u8) e2e_fail "an index file was shown: $title" ;;
esac
[ -f "$fortunes/$title" ] || e2e_fail "box captioned '$title', no file of the folder"
if [ -n "${ALERT_SCREENSHOT_FORTUNE:-}" ]; then
    import -window root "$ALERT_SCREENSHOT_FORTUNE" || e2e_fail "no screenshot"
fi
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status for the folder"

# An index file alone: error 13, naming it.
"$bin/alert" "$fortunes/stachura.dat" 2>"$work/err" &
pid=$!
read_box '^Bzdurnik$'
case "$copied" in
    *"Run-time error '13':"*"Type mismatch ($fortunes/stachura.dat)"*) ;;
    *) e2e_fail "unexpected report for an index file: $copied" ;;
esac
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the report"
[ "$e2e_status" = 1 ] || e2e_fail "exit status $e2e_status after a run-time error"
echo "alert fortune files end-to-end: passed"
