#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under X: the box of the only record appears with its caption and text, is
# answered, and the process ends; a long text keeps the box on the 1024 x 768 screen; a missing
# message file gives the run-time error report, and so does a folder in its place, named. A box
# stands in the middle of the screen; a caption too long for it keeps the box on the screen, whole
# in the window's title; --timeout closes the box by itself. Leaves a screenshot of the question
# box in $ALERT_SCREENSHOT if set.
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
centre_x=$((X + WIDTH / 2 - 512)) centre_y=$((Y + HEIGHT / 2 - 384))
[ "${centre_x#-}" -le 16 ] && [ "${centre_y#-}" -le 24 ] ||
    e2e_fail "box of a long message off the middle: ${X},${Y} size ${WIDTH}x${HEIGHT}"
case "$copied" in
    *"słowo12000 "*"OK"*) ;;
    *) e2e_fail "long text not in the box's copy" ;;
esac
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the long box closed"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status after a long record"

# A 200-character caption: the box stays on the screen, the window's title holds it whole.
caption=$(for i in $(seq 20); do printf 'Tytu\xb3 %03d ' "$i"; done)
printf '%s\r\nKr\xf3tko.\r\n1\r\n' "$caption" > komunikaty.dat
"$bin/alert" 2> stderr3.txt &
pid=$!
win=$(e2e_wait_window '^Tytuł 001 .*Tytuł 020 $') || e2e_fail "no box with the whole long caption"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    e2e_fail "box of a long caption at ${X},${Y} size ${WIDTH}x${HEIGHT}"
e2e_key "$win" Return
e2e_wait_exit "$pid" || e2e_fail "alert did not end after the long caption's box"

# --timeout: the box goes by itself, as if OK were pressed.
printf 'Na chwil\xea\r\nZaraz zniknie.\r\n2\r\n' > komunikaty.dat
"$bin/alert" --timeout 1 2> stderr4.txt &
pid=$!
e2e_wait_window '^Na chwilę$' >/dev/null || e2e_fail "no box before its time-out"
e2e_wait_exit "$pid" 10 || e2e_fail "the box did not close after its time-out"
[ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status after a time-out"

# run_time_error <glob> <what>: alert shows its run-time error report matching the glob, and
# ends with status 1 once it is answered.
run_time_error() {
    "$bin/alert" 2> stderr.txt &
    pid=$!
    read_box '^Bzdurnik$'
    [[ $copied == $1 ]] || e2e_fail "unexpected report for $2: $copied"
    e2e_key "$win" Return
    e2e_wait_exit "$pid" || e2e_fail "alert did not end after the report for $2"
    [ "$e2e_status" = 1 ] || e2e_fail "exit status $e2e_status after the report for $2"
}

# A folder where the message file should be: error 75, naming it.
rm komunikaty.dat
mkdir komunikaty.dat
run_time_error "*Run-time error '75':*Path/File access error ($(pwd -P)/komunikaty.dat)*" "a folder"
rmdir komunikaty.dat

# No message file: the run-time error report, exit status 1.
run_time_error "*Run-time error '53':*File not found ($(pwd -P)/komunikaty.dat)*" "a missing file"
grep -qF "Run-time error '53': File not found ($(pwd -P)/komunikaty.dat)" stderr.txt || e2e_fail "no report on standard error"
echo "alert end-to-end: passed"
