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
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-}
if [ -z "$BUILD" ]; then BUILD="$ROOT/build-release"; [ -d "$BUILD" ] || BUILD="$ROOT/build"; fi
BUILD=$(cd "$BUILD" && pwd)
[ -n "${KL_IN_XVFB:-}" ] ||
    cmake --build "$BUILD" --target kleditor kl_click_to_screen >/dev/null
EDITOR_BIN="$BUILD/bin/kleditor"
PROBE="$BUILD/bin/kl_click_to_screen"
if [ ! -x "$EDITOR_BIN" ] || [ ! -x "$PROBE" ]; then
    echo "build kleditor and kl_click_to_screen first" >&2
    exit 1
fi

if [ -z "${KL_IN_XVFB:-}" ]; then
    exec env KL_IN_XVFB=1 bash "$ROOT/tests/e2e/desktop.sh" 1280x900x24 bash "$0" "$BUILD"
fi

WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb
PID=
trap '[ -n "$PID" ] && kill $PID 2>/dev/null; rm -rf "$WORK"' EXIT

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

wait_for() { # window title pattern; prints the window's id
    local id=
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "no window titled $1" >&2
    exit 1
}
geometry() { # window id; prints X Y WIDTH HEIGHT of its content on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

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
