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

# e2e_wait_windows <class> <count> [seconds]: waits until the program of that window class shows
# exactly <count> windows (a menu that opens is one more); fails the test otherwise.
e2e_wait_windows() {
    local class=$1 count=$2 seconds=${3:-5}
    for _ in $(seq $((seconds * 10))); do
        [ "$(xdotool search --onlyvisible --class "$class" 2>/dev/null | wc -l)" = "$count" ] && return 0
        sleep 0.1
    done
    e2e_fail "expected $count windows of class $class"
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

# e2e_check_toolkit_options <folder> <program> <title regex> [file...]: Qt's own options belong
# to Qt. Started with -style and -reverse from a working folder holding copies of the files, the
# program shows its window so titled; with -platform offscreen it starts with no display at all;
# a display that is set but cannot be reached (an X server on the network, a Wayland socket that
# is gone, a -display naming neither) ends it with status 1 and one line of its own, not Qt's
# abort. <folder> takes the outputs.
e2e_check_toolkit_options() {
    local folder=$1 program=$2 title=$3 pid
    shift 3
    mkdir -p "$folder/home" "$folder/run" "$folder/runtime"
    chmod 700 "$folder/runtime"
    [ $# -eq 0 ] || cp "$@" "$folder/run/"
    (cd "$folder/run" && exec env HOME="$folder/home" "$program" -style Windows -reverse \
        >"$folder/out" 2>"$folder/err") &
    pid=$!
    e2e_wait_window "$title" >/dev/null ||
        e2e_fail "-style and -reverse: no window titled '$title': $(cat "$folder/err")"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    (cd "$folder/run" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$folder/home" \
        "$program" -platform offscreen >"$folder/out" 2>"$folder/err") &
    pid=$!
    # Running after two seconds or ended well: it started.
    if e2e_wait_exit "$pid" 2; then
        [ "$e2e_status" = 0 ] || e2e_fail "-platform offscreen ended with $e2e_status: $(cat "$folder/err")"
    fi
    wait "$pid" 2>/dev/null

    # Nothing listens on port 6099 here, so neither DISPLAY nor -display reach an X server.
    local unreachable=(
        "env -u WAYLAND_DISPLAY DISPLAY=127.0.0.1:99 $program"
        "env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR=$folder/runtime $program"
        "env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR=$folder/runtime $program"
        "env -u WAYLAND_DISPLAY $program -display 127.0.0.1:99.0")
    local run
    for run in "${unreachable[@]}"; do
        # shellcheck disable=SC2086 # each entry is a command line of words without spaces
        e2e_run "$folder" 1 $run
        [ "$(wc -l <"$folder/err")" = 1 ] && grep -q '^[^:]*: brak ekranu: ' "$folder/err" ||
            e2e_fail "$run: not our one line: $(cat "$folder/err")"
    done
}

# --- Wayland: a headless weston started by the test, no X server ---

# e2e_start_weston <folder> [width height]: starts weston's headless backend (pixman, so it can
# take screenshots) in <folder> as a private XDG_RUNTIME_DIR with a socket of its own, a Polish
# keyboard and the test-seat module ($NARZEDZIA_WESTON_TEST_SEAT), and waits until it answers.
# Points this shell's Qt programs at it (WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland, no DISPLAY).
# Returns 1, saying why on standard error, when weston cannot start; e2e_stop_weston ends it.
e2e_start_weston() {
    local folder=$1 width=${2:-1024} height=${3:-768}
    command -v weston >/dev/null || { echo "weston is not installed" >&2; return 1; }
    [ -f "${NARZEDZIA_WESTON_TEST_SEAT:-}" ] ||
        { echo "no test-seat module (libweston-10-dev missing at build time)" >&2; return 1; }
    mkdir -p "$folder"
    chmod 700 "$folder"
    # No on-screen keyboard (weston's input method): the test types on the seat's keyboard.
    cat >"$folder/weston.ini" <<INI
[core]
idle-time=0
[keyboard]
keymap_layout=pl
[shell]
panel-position=none
background-color=0xff204060
[input-method]
path=
INI
    rm -f "$folder/control"
    mkfifo "$folder/control"
    unset DISPLAY
    export XDG_RUNTIME_DIR=$folder WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
    export NARZEDZIA_WESTON_CONTROL=$folder/control NARZEDZIA_WESTON_REPORT=$folder/report
    weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" \
        --socket="$WAYLAND_DISPLAY" --config="$folder/weston.ini" --idle-time=0 --debug \
        --modules="$NARZEDZIA_WESTON_TEST_SEAT" --log="$folder/weston.log" 2>"$folder/weston.err" &
    e2e_weston=$!
    e2e_weston_stamp=0
    for _ in $(seq 100); do
        if ! kill -0 "$e2e_weston" 2>/dev/null; then
            echo "weston did not start: $(cat "$folder/weston.err" "$folder/weston.log" 2>/dev/null)" >&2
            return 1
        fi
        e2e_wl_report >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "weston did not answer: $(tail -n 5 "$folder/weston.log")" >&2
    e2e_stop_weston
    return 1
}

e2e_stop_weston() {
    [ -n "${e2e_weston:-}" ] || return 0
    kill "$e2e_weston" 2>/dev/null
    wait "$e2e_weston" 2>/dev/null
    e2e_weston=""
}

# e2e_wl_report: what the compositor shows, as the test-seat module reports it: lines
# "output <name> <width> <height>" and "window <app id>\t<title>\t<x> <y> <w> <h>\t<has keyboard
# focus 0|1>\t<normal|maximized|fullscreen>".
e2e_wl_report() {
    e2e_weston_stamp=$((e2e_weston_stamp + 1))
    echo "report $e2e_weston_stamp" >"$NARZEDZIA_WESTON_CONTROL"
    for _ in $(seq 50); do
        if [ "$(tail -n 1 "$NARZEDZIA_WESTON_REPORT" 2>/dev/null)" = "end $e2e_weston_stamp" ]; then
            grep -v '^end ' "$NARZEDZIA_WESTON_REPORT"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# e2e_wl_window <app id> [seconds]: waits until a window of the app id is shown and has the
# keyboard focus; prints "<x> <y> <width> <height> <state>" and its title on a second line.
e2e_wl_window() {
    local id=$1 seconds=${2:-20} line
    for _ in $(seq $((seconds * 10))); do
        line=$(e2e_wl_report | awk -F '\t' -v id="window $id" '$1 == id && $4 == 1' | head -n 1)
        if [ -n "$line" ]; then
            awk -F '\t' '{ print $3 " " $5; print $2 }' <<<"$line"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# e2e_wl_output_size: "<width> <height>" of the first output.
e2e_wl_output_size() {
    e2e_wl_report | awk '$1 == "output" { print $3 " " $4; exit }'
}

# e2e_wl_key <key...>: presses and releases each key on the seat's keyboard, which goes to the
# window that has the focus. Names as in X (Return, Escape, Tab, Right, Left, Up, Down, Next,
# Prior, Home, End, BackSpace, F1, space, a letter or digit), after shift+, ctrl+ or alt+.
e2e_wl_key() {
    local key name code modifier modifiers
    for key in "$@"; do
        modifiers=()
        name=$key
        while [[ $name == *+?* ]]; do
            case ${name%%+*} in
            shift) modifiers+=(42) ;; ctrl) modifiers+=(29) ;; alt) modifiers+=(56) ;;
            *) e2e_fail "e2e_wl_key: no modifier in '$key'" ;;
            esac
            name=${name#*+}
        done
        case $name in
        Return) code=28 ;; Escape) code=1 ;; Tab) code=15 ;; BackSpace) code=14 ;;
        Right) code=106 ;; Left) code=105 ;; Up) code=103 ;; Down) code=108 ;;
        Next) code=109 ;; Prior) code=104 ;; Home) code=102 ;; End) code=107 ;;
        F1) code=59 ;; space) code=57 ;;
        [a-z0-9]) code=$(e2e_wl_code "$name") ;;
        *) e2e_fail "e2e_wl_key: no key named '$key'" ;;
        esac
        # Held down a moment, as by a hand: a program that opens a menu on the press asks the
        # compositor for it with the press, which must still be the last key event it has seen.
        {
            for modifier in "${modifiers[@]}"; do echo "press $modifier"; done
            echo "press $code"
        } >"$NARZEDZIA_WESTON_CONTROL"
        sleep 0.1
        {
            echo "release $code"
            for modifier in "${modifiers[@]}"; do echo "release $modifier"; done
        } >"$NARZEDZIA_WESTON_CONTROL"
        sleep 0.05
    done
}

# e2e_wl_code <a letter or digit>: its Linux input code.
e2e_wl_code() {
    local letters=qwertyuiopasdfghjklzxcvbnm before
    local codes=(16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 35 36 37 38 44 45 46 47 48 49 50)
    case $1 in
    [a-z]) before=${letters%%"$1"*}; echo "${codes[${#before}]}" ;;
    [1-9]) echo $(($1 + 1)) ;;
    0) echo 11 ;;
    *) return 1 ;;
    esac
}

# e2e_wl_type <text>: types the text on the Polish keyboard: letters (Polish ones with the
# right Alt, capitals with Shift), digits, space and - . , :
e2e_wl_type() {
    local text=$1 i ch lower code shift altgr
    for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        shift=0 altgr=0
        lower=${ch,,}
        [ "$lower" != "$ch" ] && shift=1
        case $lower in
        ą) lower=a altgr=1 ;; ć) lower=c altgr=1 ;; ę) lower=e altgr=1 ;; ł) lower=l altgr=1 ;;
        ń) lower=n altgr=1 ;; ó) lower=o altgr=1 ;; ś) lower=s altgr=1 ;; ź) lower=x altgr=1 ;;
        ż) lower=z altgr=1 ;;
        esac
        case $lower in
        ' ') code=57 ;; -) code=12 ;; .) code=52 ;; ,) code=51 ;; :) code=39 shift=1 ;;
        *) code=$(e2e_wl_code "$lower") || e2e_fail "e2e_wl_type: no key for '$ch'" ;;
        esac
        {
            [ "$shift" = 0 ] || echo "press 42"
            [ "$altgr" = 0 ] || echo "press 100"
            echo "key $code"
            [ "$altgr" = 0 ] || echo "release 100"
            [ "$shift" = 0 ] || echo "release 42"
        } >"$NARZEDZIA_WESTON_CONTROL"
        sleep 0.03
    done
}

# e2e_wl_screenshot <file.png>: the whole output, taken by weston's screenshooter.
e2e_wl_screenshot() {
    local target=$1 folder
    folder=$(mktemp -d)
    (cd "$folder" && timeout 10 weston-screenshooter >/dev/null 2>&1) &&
        mv "$folder"/wayland-screenshot-*.png "$target"
    local status=$?
    rm -rf "$folder"
    return "$status"
}
