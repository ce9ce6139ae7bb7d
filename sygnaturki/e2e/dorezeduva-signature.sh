#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A signature in UTF-8 named on the command line: it opens as "Otwórz" opens a file, takes a
# letter Windows-1250 lacks, and the ASCII menu's "Zapisz" writes it back in UTF-8 with its
# mark. The third status panel warns once the block grows past four lines. A missing file on
# the command line gives the same box as "Otwórz".
set -euo pipefail
bin=$1
. "$2"

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../example/"*.txt "$work/"
cd "$work"

printf '\xef\xbb\xbf-- \r\n\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82kiewicz\r\n' >podpis.txt
"$bin/Dorezeduva" podpis.txt &
pid=$!
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
! xdotool search --onlyvisible --name '^Wersopis$' >/dev/null 2>&1 || e2e_fail "an error was reported"
e2e_key "$window" ctrl+a ctrl+c
opened() { [ "$(e2e_clipboard)" = $'-- \nŁukasz Żółkiewicz' ]; }
eventually opened || e2e_fail "podpis.txt did not open as UTF-8: $(e2e_clipboard)"

# "ĉ" (Esperanto, not in Windows-1250) typed at the end, then the ASCII menu's "Zapisz": the
# file named on the command line is the document, so no dialog asks.
e2e_key "$window" ctrl+End
xdotool type --delay 50 'ĉ'
e2e_key "$window" ctrl+a ctrl+c ctrl+End
typed() { [ "$(e2e_clipboard)" = $'-- \nŁukasz Żółkiewicz\nĉ' ]; }
eventually typed || e2e_fail "the memo does not end with the typed letter: $(e2e_clipboard)"
e2e_key "$window" alt+a
e2e_wait_windows Dorezeduva 2
xdotool key Up Up Return
saved() { cmp -s podpis.txt <(printf '\xef\xbb\xbf-- \r\n\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82kiewicz\r\n\xc4\x89'); }
eventually saved || e2e_fail "podpis.txt was not saved in UTF-8: $(od -c podpis.txt | head -3)"

# The third panel: how much of it is drawn with three lines after the delimiter, and with five.
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
panel_ink() {
    e2e_screenshot "$work/shot.png"
    # Pixels darker than the panel's face: its text.
    convert "$work/shot.png" -crop "170x13+$((x + 215))+$((y + 266))" -colorspace Gray \
        -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:
}
e2e_key "$window" ctrl+End
xdotool key Return type 3
sleep 0.5
before=$(panel_ink)
xdotool key Return type 4
xdotool key Return type 5
more_ink() { after=$(panel_ink); [ "$after" -gt $((before * 3 / 2 + 20)) ]; }
eventually more_ink || e2e_fail "the third panel shows no warning: $before dark pixels before, $after after"

e2e_key "$window" alt+p
e2e_wait_windows Dorezeduva 2
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"

# A file that is not there: "Cannot open file ..." in the program's error box, then the editor.
"$bin/Dorezeduva" nie-ma.txt &
pid=$!
box=$(e2e_wait_window '^Wersopis$') || e2e_fail "no error box for a missing file"
e2e_key "$box" Return
window=$(e2e_wait_window '^ASCII Edytor$') || e2e_fail "the editor window did not show"
e2e_key "$window" ctrl+a ctrl+c
introduction() { [ "$(e2e_clipboard)" = "$(iconv -f CP1250 -t UTF-8 info.txt | tr -d '\r')" ]; }
eventually introduction || e2e_fail "the memo does not hold the introduction"
e2e_key "$window" alt+p
e2e_wait_windows Dorezeduva 2
xdotool key Return
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
echo "PASS"
