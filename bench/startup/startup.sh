#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# startup.sh <bin folder> [runs]: times each program from its start to its first window on the
# screen ("mapped") and to the first drawing into it ("drawn") against a plain Qt reference
# program, under one X server of its own (1024 x 768, no window manager), and reads the peak
# memory 300 ms after that window appeared. The program and its reference run in turn, runs
# times each (15 by default), after one run each to warm the caches. Prints one line per measure:
#   ROW<TAB>program<TAB>measure<TAB>median ratio<TAB>spread (quartiles of the ratio)<TAB>goal
# Ratios only: the machine decides the times, the ratio says how the program compares.
set -u
bin=$(cd "${1:?usage: startup.sh <bin folder> [runs]}" && pwd)
runs=${2:-15}
root=$(cd "$(dirname "$0")/../.." && pwd)
watch="$bin/bench-mapwatch"
for tool in bench-mapwatch bench-labelwindow bench-messagebox; do
    [ -x "$bin/$tool" ] || { echo "startup.sh: $bin/$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, picked at random.
for _ in $(seq 50); do
    number=$((100 + RANDOM % 800))
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
export DISPLAY=":$number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "startup.sh: Xvfb did not start" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

# measure <command>: "mapped-ms peak-KiB width height drawn-ms" of one run, or nothing when no
# window came.
measure() {
    "$watch" -- bash -c "$1" 2>/dev/null
}

# stats <numbers...>: "median p25-p75" of the numbers.
stats() {
    printf '%s\n' "$@" | sort -g | awk '
        { v[NR] = $1 }
        function q(p,   i) { i = 1 + (NR - 1) * p; return v[int(i)] + (v[int(i) + (i > int(i))] - v[int(i)]) * (i - int(i)) }
        END { if (NR == 0) { print "- -"; exit } printf "%.2f %.2f-%.2f\n", q(0.5), q(0.25), q(0.75) }'
}

# compare <program> <time measure> <time goal> <memory measure or ""> <memory goal> <ours> <reference>
# Runs both commands in turn and prints the rows of the time ratios (to the window mapped, then
# drawn) and, when named, of the peak-memory ratio.
compare() {
    local program=$1 timeName=$2 timeGoal=$3 memoryName=$4 memoryGoal=$5 ours=$6 reference=$7
    local times=() drawn=() memories=() i a b x y dx dy
    measure "$ours" >/dev/null
    measure "$reference" >/dev/null
    for i in $(seq "$runs"); do
        if [ $((i % 2)) = 1 ]; then
            a=$(measure "$ours"); b=$(measure "$reference")
        else
            b=$(measure "$reference"); a=$(measure "$ours")
        fi
        [ -n "$a" ] && [ -n "$b" ] || continue
        times+=("$(awk -v x="${a%% *}" -v y="${b%% *}" 'BEGIN { print x / y }')")
        read -r x _ _ _ dx <<< "$a"
        read -r y _ _ _ dy <<< "$b"
        [[ "$dx" =~ ^[0-9.]+$ && "$dy" =~ ^[0-9.]+$ ]] &&
            drawn+=("$(awk -v x="$dx" -v y="$dy" 'BEGIN { print x / y }')")
        memories+=("$(awk -v x="$(echo "$a" | cut -d' ' -f2)" -v y="$(echo "$b" | cut -d' ' -f2)" 'BEGIN { print x / y }')")
    done
    if [ "${#times[@]}" = 0 ]; then
        printf 'ROW\t%s\t%s\t%s\t%s\t%s\n' "$program" "$timeName" "no window" "-" "$timeGoal"
        return
    fi
    read -r median spread <<< "$(stats "${times[@]}")"
    printf 'ROW\t%s\t%s\t%s\t%s\t%s\n' "$program" "$timeName, mapped" "$median" "$spread" "$timeGoal"
    if [ "${#drawn[@]}" -gt 0 ]; then
        read -r median spread <<< "$(stats "${drawn[@]}")"
        printf 'ROW\t%s\t%s\t%s\t%s\t%s\n' "$program" "$timeName, drawn" "$median" "$spread" "$timeGoal"
    fi
    if [ -n "$memoryName" ]; then
        read -r median spread <<< "$(stats "${memories[@]}")"
        printf 'ROW\t%s\t%s\t%s\t%s\t%s\n' "$program" "$memoryName" "$median" "$spread" "$memoryGoal"
    fi
}

# window_size <command>: "width height" of the program's first window.
window_size() {
    measure "$1" | cut -d' ' -f3,4
}

# A windowed program against a label window of its own window's size.
windowed() {
    local program=$1 folder=$2
    [ -x "$bin/$program" ] || return 0
    local ours="cd '$folder' && exec '$bin/$program'"
    local size
    size=$(window_size "$ours")
    [ -n "$size" ] || { printf 'ROW\t%s\t%s\t%s\t-\t%s\n' "$program" "start-up" "no window" "<= 1.15"; return; }
    compare "$program" "start-up vs a label window of ${size/ /x}" "<= 1.15" \
        "peak RSS vs the label window" "<= 1.15" "$ours" "exec '$bin/bench-labelwindow' $size"
}

# What Qt's own edit field adds to each measure, as a yardstick for the rows below: a line edit
# lays out its text, and so loads the fonts, when it is made, before its window is mapped.
compare "label window" "one empty line edit added, vs without" "-" "peak RSS, the same" "-" \
    "exec '$bin/bench-labelwindow' --line-edit 305 167" "exec '$bin/bench-labelwindow' 305 167"
windowed Depko "$root/depko/example"
if [ -x "$bin/Pasmor" ]; then
    compare Pasmor "start-up (full screen) vs a full-screen label window" "<= 1.15" \
        "peak RSS vs the label window" "<= 1.15" \
        "cd '$work' && exec '$bin/Pasmor'" "exec '$bin/bench-labelwindow' --full-screen"
fi
windowed Dorezeduva "$root/sygnaturki/example"

if [ -x "$bin/alert" ]; then
    # Message files: one short record; 100,000 records; one record with a 64 KB and a 2 MB line.
    mkdir -p "$work/one" "$work/many" "$work/64k" "$work/2m"
    printf 'Bzdurnik\r\nKomunikat zupe\xb3nie g\xb3upi.\r\n1\r\n' > "$work/one/komunikaty.dat"
    awk 'BEGIN { for (i = 1; i <= 100000; i++) printf "Bzdurnik\r\nKomunikat zupe\263nie g\263upi.\r\n1\r\n" }' \
        > "$work/many/komunikaty.dat"
    line() { awk -v n="$1" 'BEGIN { while (n > 0) { printf "s\263owo "; n -= 7 } }'; }
    { printf 'Bzdurnik\r\n'; line 65536; printf '\r\n1\r\n'; } > "$work/64k/komunikaty.dat"
    { printf 'Bzdurnik\r\n'; line 2097152; printf '\r\n1\r\n'; } > "$work/2m/komunikaty.dat"
    box="exec '$bin/bench-messagebox' Bzdurnik 'Komunikat zupełnie głupi.'"
    compare alert "start-up vs a QMessageBox program" "<= 1.10" "" "" \
        "cd '$work/one' && exec '$bin/alert'" "$box"
    compare alert "100,000 records, to box vs a QMessageBox program" "<= 1.30" "" "" \
        "cd '$work/many' && exec '$bin/alert'" "$box"
    compare alert "64 KB text line vs a one-line message" "<= 1.5" "" "" \
        "cd '$work/64k' && exec '$bin/alert'" "cd '$work/one' && exec '$bin/alert'"
    compare alert "2 MB text line vs a one-line message" "<= 3" "" "" \
        "cd '$work/2m' && exec '$bin/alert'" "cd '$work/one' && exec '$bin/alert'"
fi
