#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-all.sh <build folder> [runs]: runs every program's own benchmark found in <build>/bin and
# the start-up benchmark (startup/startup.sh), and prints one table: program, measure, median
# ratio, spread (quartiles of the ratio), goal. A benchmark line of the form
#   ROW<TAB>program<TAB>measure<TAB>median<TAB>spread<TAB>goal
# becomes a row as it is; from other lines every "ratio <number>" is taken, with the line's
# text before its first ':' (or before "ratio") as the measure. Nothing here passes or fails.
set -u
build=$(cd "${1:?usage: run-all.sh <build folder> [runs]}" && pwd)
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/bin"
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# program_bench <program> <binary>
program_bench() {
    local program=$1 binary="$bin/$2"
    [ -x "$binary" ] || return 0
    echo "running $2" >&2
    # Benchmarks that make widgets draw them off screen.
    (cd "$bin" && QT_QPA_PLATFORM=offscreen "$binary" 2>&1) | awk -v program="$program" -F '\t' '
        $1 == "ROW" { print; next }
        /ratio[^0-9]*[0-9.]+/ {
            line = $0
            match(line, /ratio[^0-9]*[0-9.]+/)
            value = substr(line, RSTART, RLENGTH); sub(/^ratio[^0-9]*/, "", value)
            measure = line
            if (index(measure, ":") > 0) measure = substr(measure, 1, index(measure, ":") - 1)
            else measure = substr(measure, 1, RSTART - 1)
            sub(/  +.*$/, "", measure)
            gsub(/^[ \t]+|[ \t(]+$/, "", measure)
            if (measure == "") measure = "ratio"
            printf "ROW\t%s\t%s\t%s\t-\t-\n", program, measure, value
        }' >> "$rows"
}

program_bench alert alert-bench
program_bench Depko depko-bench-plus
program_bench Pasmor pasmor-bench
program_bench Dorezeduva dorezeduva-bench

if [ -x "$bin/bench-mapwatch" ]; then
    echo "running the start-up benchmark ($runs runs each)" >&2
    bash "$here/startup/startup.sh" "$bin" "$runs" | grep "^ROW" >> "$rows"
else
    echo "run-all.sh: $bin/bench-mapwatch is missing; build with NARZEDZIA_BENCHMARKS=ON" >&2
fi

{
    printf 'program\tmeasure\tmedian ratio\tspread\tgoal\n'
    cut -f2- "$rows"
} | awk -F '\t' '
    { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END {
        for (r = 1; r <= NR; r++) {
            line = ""
            for (i = 1; i <= 5; i++) line = line sprintf("%-" width[i] "s  ", cell[r, i])
            sub(/ +$/, "", line); print line
            if (r == 1) { rule = ""; for (i = 1; i <= 5; i++) { for (j = 0; j < width[i]; j++) rule = rule "-"; rule = rule "  " } sub(/ +$/, "", rule); print rule }
        }
    }'
