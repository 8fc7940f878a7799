#!/usr/bin/env bash
# replace_all_to_screen.sh — Replace All in the real program, end to end: a 10 MB script of motions,
# each followed by a WAIT(200) (100 000 occurrences), opened in the editor under Xvfb with a
# window manager (openbox), as on a desktop, the find window's Replace All button clicked through
# the X test extension, and the document window's field read back from the X server until it
# settles. Prints the time from the click to the repaint that ends the run, and to the last change
# after it (the changed lines coloured).
#
#   bench/replace_all_to_screen.sh [BUILD-DIR]   (default: build-release as `make bench` makes it,
#                                                else build; the programs are built there first)
#
# Needs xvfb-run, openbox, xdotool and xwininfo.
source "$(dirname "$0")/latency/on_desktop.sh"

# The same bytes on every run: a fixed seed; lines ended by CR like the editor's own.
script="$WORK/find.txt"
awk 'BEGIN {
    srand(20090418)
    for (i = 0; i < 100000; i++) {
        line = "MOVE("
        for (a = 0; a < 24; a++) line = line (rand() < 0.4 ? "X" : int(rand() * 3603) - 1801) ","
        printf "%s%d)\rWAIT(200)\r", line, 10 + int(rand() * 90)
    }
}' >"$script"
occurrences=$(grep -o 'WAIT(200)' "$script" | wc -l)

"$EDITOR_BIN" "$script" >"$WORK/editor.log" 2>&1 &
PID=$!
doc=$(wait_for "^find.txt$")
xdotool windowfocus --sync "$doc"
sleep 5 # the first highlighting pass and the start-up settle
xdotool key ctrl+f
find=$(wait_for "^Find$")
xdotool windowmove --sync "$find" 800 100
xdotool windowfocus --sync "$find"
sleep 0.5
xdotool type --delay 20 "WAIT(200)"
xdotool key Tab
xdotool type --delay 20 "WAIT(201)"
sleep 1

read -r fx fy _ fh < <(geometry "$find")
read -r _ _ dw dh < <(geometry "$doc")
# The field's rows, below the menu bar, the toolbar and the position bar, left of the scroll bar.
echo "Replace All of $occurrences occurrences in $(stat -c %s "$script") bytes, click to screen:"
"$PROBE" "$doc" 0 92 $((dw - 18)) $((dh - 92 - 18)) $((fx + 146)) $((fy + fh - 154 + 124)) 2000
kill $PID
wait $PID 2>/dev/null || true
PID=
