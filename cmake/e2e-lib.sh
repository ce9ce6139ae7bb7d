# SPDX-License-Identifier: MIT
# Shell helpers for the end-to-end tests, which run under xvfb-run (see add_e2e_test).
# Source it: . "$2"

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# eventually <command...>: runs the command until it succeeds, 0.1 s apart, for up to 3 s.
eventually() {
    for _ in $(seq 30); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# e2e_run <folder> <expected status> <command...>: runs the command with its standard output and
# error in <folder>/out and <folder>/err, and fails unless it ends with the expected status.
e2e_run() {
    local folder=$1 expected=$2 status=0
    shift 2
    "$@" >"$folder/out" 2>"$folder/err" || status=$?
    [ "$status" = "$expected" ] || e2e_fail "$* ended with $status, not $expected: $(cat "$folder/err")"
}

# e2e_check_command_line <folder> <program> <version line> <wrong arguments...>: --help and
# --version print on standard output alone; each wrong argument ends the program with status 2
# and one line on standard error, before any window; without a display it ends with status 1 and
# one line naming DISPLAY. <folder> takes the outputs.
e2e_check_command_line() {
    local folder=$1 program=$2 version=$3 name wrong
    shift 3
    name=$(basename "$program")
    e2e_run "$folder" 0 "$program" --help
    grep -q -- '--user-folder' "$folder/out" && grep -q "^Użycie: $name" "$folder/out" ||
        e2e_fail "--help: $(cat "$folder/out")"
    [ ! -s "$folder/err" ] || e2e_fail "--help wrote to standard error"
    e2e_run "$folder" 0 "$program" --version
    [ "$(cat "$folder/out")" = "$version" ] || e2e_fail "--version: $(cat "$folder/out")"
    for wrong in "$@"; do
        e2e_run "$folder" 2 "$program" "$wrong"
        [ "$(wc -l <"$folder/err")" = 1 ] && [ ! -s "$folder/out" ] ||
            e2e_fail "$wrong: not one line on standard error: $(cat "$folder/err")"
        ! xdotool search --onlyvisible --name . >/dev/null 2>&1 ||
            e2e_fail "$wrong showed a window"
    done
    e2e_run "$folder" 1 env -u DISPLAY -u WAYLAND_DISPLAY "$program"
    [ "$(wc -l <"$folder/err")" = 1 ] && grep -q DISPLAY "$folder/err" ||
        e2e_fail "no display: $(cat "$folder/err")"
}

# e2e_start_window_manager: starts openbox on the display and waits until it manages windows,
# leaving its process id in $e2e_wm. Returns 1, starting nothing, when openbox is not installed.
e2e_start_window_manager() {
    command -v openbox >/dev/null || return 1
    openbox --sm-disable >/dev/null 2>&1 &
    e2e_wm=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
}

# e2e_wait_window <title regex> [seconds]: prints the id of the first visible window so named.
e2e_wait_window() {
    local name=$1 seconds=${2:-20} id=""
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# e2e_wait_exit <pid> [seconds]: waits for a background child of this shell to end and leaves
# its exit status in $e2e_status. Call it directly, not in $(...): a subshell cannot wait.
e2e_wait_exit() {
    local pid=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            e2e_status=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    return 1
}

# e2e_key <window id> <keys...>: gives the window the keyboard focus and types the keys.
# There is no window manager under xvfb-run, so focus is set directly.
e2e_key() {
    local win=$1
    shift
    xdotool windowfocus --sync "$win" && xdotool key --delay 50 "$@"
}

# e2e_screenshot <file.png>: the whole screen.
e2e_screenshot() {
    import -window root "$1"
}

# e2e_pixel <file.png> <x> <y>: the pixel as "R,G,B" in 0-255.
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# e2e_clipboard: the text the clipboard holds.
e2e_clipboard() {
    xclip -selection clipboard -o 2>/dev/null
}

# e2e_first_frame <reference.png> <window id> <folder>: the window, once drawn, matches the
# reference picture pixel for pixel, so what a user first sees stays the same whatever changes
# behind it. A text cursor may blink, so the window is grabbed up to eight times, 0.3 s apart,
# and one grab must match. The grabs are left in <folder>. With E2E_UPDATE_REFERENCE=1 the first
# grab becomes the new reference instead (for a change of look made on purpose).
e2e_first_frame() {
    local reference=$1 win=$2 folder=$3 attempt differing
    sleep 0.5
    if [ "${E2E_UPDATE_REFERENCE:-0}" = 1 ]; then
        import -window "$win" "$reference" || e2e_fail "no grab of window $win"
        echo "e2e_first_frame: wrote $reference" >&2
        return 0
    fi
    [ -f "$reference" ] || e2e_fail "no reference picture $reference"
    for attempt in 1 2 3 4 5 6 7 8; do
        import -window "$win" "$folder/first-frame-$attempt.png" || e2e_fail "no grab of window $win"
        differing=$(compare -metric AE "$folder/first-frame-$attempt.png" "$reference" null: 2>&1)
        [ "$differing" = 0 ] && return 0
        sleep 0.3
    done
    e2e_fail "the first frame differs from $(basename "$reference") in $differing pixels"
}

# e2e_check_first_frame <reference.png> <title regex> <program> [file...]: starts the program
# from an empty home in a fresh working folder holding copies of the files, waits for its window
# so titled and holds that window to the reference picture (e2e_first_frame); then ends the
# program. Returns 1, after saying why, when the window does not come or does not match.
e2e_check_first_frame() {
    local reference=$1 title=$2 program=$3 folder pid win status=0
    shift 3
    folder=$(mktemp -d)
    mkdir -p "$folder/home" "$folder/run"
    [ $# -eq 0 ] || cp "$@" "$folder/run/"
    (cd "$folder/run" &&
        exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$folder/home" "$program") &
    pid=$!
    if win=$(e2e_wait_window "$title"); then
        (e2e_first_frame "$reference" "$win" "$folder") || status=1
    else
        echo "FAIL: no window titled '$title'" >&2
        status=1
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$folder"
    return "$status"
}
