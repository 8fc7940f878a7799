#!/usr/bin/env bash
# comment_click_to_screen.sh — a click near the end of a comment of 1,000,000 characters in the real
# program, end to end: the one line opened in the editor under Xvfb with a window manager (openbox),
# the view taken to the line's end with Ctrl+Right, a click in the middle of the field through the
# X test extension, and the position bar read back from the X server until it shows where the
# click put the caret. Prints the time from the click to that change, three times.
#
#   bench/comment_click_to_screen.sh [BUILD-DIR]   (default: build-release as `make bench` makes
#                                                  it, else build; the programs are built there first)
source "$(dirname "$0")/latency/on_desktop.sh"

comment="$WORK/comment.txt"
awk 'BEGIN {
    line = "WAIT(3);"
    while (length(line) < 1000000) line = line line
    printf "%s", substr(line, 1, 1000000)
}' >"$comment"

"$EDITOR_BIN" "$comment" >"$WORK/editor.log" 2>&1 &
PID=$!
doc=$(wait_for "^comment.txt$")
xdotool windowfocus --sync "$doc"
sleep 3 # the line highlighted and the start-up settle
read -r dx dy dw dh < <(geometry "$doc")
echo "A click near the end of a comment of 1,000,000 characters, click to the position bar:"
for _ in 1 2 3; do
    xdotool key ctrl+Right # the caret to the line's end, and the view with it
    sleep 2
    # The position bar, below the menu bar and the toolbar.
    "$PROBE" "$doc" 0 76 $((dw - 18)) 16 $((dx + dw / 2)) $((dy + dh - 300)) 1000 60
done
kill $PID
wait $PID 2>/dev/null || true
PID=
