#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under X: the box of the only record appears with its caption and text, is
# answered, and the process ends; a long text keeps the box on the 1024 x 768 screen; a missing
# message file gives the run-time error report. Leaves a screenshot of the question box in
# $ALERT_SCREENSHOT if set.
set -u
bin=$1
. "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# read_box <caption regex>: waits for the box and leaves what Ctrl+C copies of it in $copied.
read_box() {
    win=$(e2e_wait_window "$1") || { cat stderr*.txt >&2; xdotool search --name . getwindowname %@ >&2; e2e_fail "no box captioned '$1'"; }
    e2e_key "$win" ctrl+c
    copied=""
    for _ in $(seq 50); do
        copied=$(e2e_clipboard) && [ -n "$copied" ] && return 0
        sleep 0.1
    done
}

# One record of kind 4 (Yes and No), Windows-1250.
printf 'Pytanie \xb3\xf3d\x9fkie\r\nCzy \xbf\xf3\xb3w jest zielony?\r\n4\r\n' > komunikaty.dat
"$bin/alert" 2> stderr1.txt &
pid=$!
read_box '^Pytanie łódźkie$'
case "$copied" in
    *"Czy żółw jest zielony?"*) ;;
    *) e2e_fail "box text not found in: $copied" ;;
esac
case "$copied" in
    *"Tak"*"Nie"*) ;;
    *) e2e_fail "no Yes and No buttons in: $copied" ;;
esac
if [ -n "${ALERT_SCREENSHOT:-}" ]; then
    import -window "$win" "$ALERT_SCREENSHOT" || e2e_fail "no screenshot"
fi
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the box closed"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status after a shown record"

# A 100 KB text line: the box fits the 1024 x 768 screen and Return still reaches its button.
{
    printf 'D\xb3ugi\r\n'
    for i in $(seq 12000); do printf 's\xb3owo%d ' "$i"; done
    printf '\r\n2\r\n'
} > komunikaty.dat
"$bin/alert" 2> stderr2.txt &
pid=$!
read_box '^Długi$'
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    e2e_fail "box of a long message at ${X},${Y} size ${WIDTH}x${HEIGHT}"
case "$copied" in
    *"słowo12000 "*"OK"*) ;;
    *) e2e_fail "long text not in the box's copy" ;;
esac
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the long box closed"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status after a long record"

# No message file: the run-time error report, exit status 1.
rm komunikaty.dat
"$bin/alert" 2> stderr.txt &
pid=$!
read_box '^Bzdurnik$'
case "$copied" in
    *"Run-time error '53':"*"File not found ($(pwd -P)/komunikaty.dat)"*) ;;
    *) e2e_fail "unexpected report: $copied" ;;
esac
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the report"
[ "$e2e_status" = 1 ] || e2e_fail "exit status $e2e_status after a run-time error"
grep -qF "Run-time error '53': File not found ($(pwd -P)/komunikaty.dat)" stderr.txt || e2e_fail "no report on standard error"
echo "alert end-to-end: 3 passed, 0 failed"
