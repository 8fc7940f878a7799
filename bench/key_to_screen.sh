#!/usr/bin/env bash
# key_to_screen.sh — key-to-screen latency of the editor, end to end: the real program in an X
# window under Xvfb, keys sent through the X test extension, the window's pixels read back from
# the X server. Once on the sample script of a new window, once on a generated 10 MB script.
#
#   bench/key_to_screen.sh [BUILD-DIR]   (default: build-release as `make bench` makes it, else build;
#                                        the editor and the probe are built there first)
#
# Needs xvfb-run and xdotool (to find the window). Prints p50 and p99 per key and situation; the
# time of one key is from sending it until the last change of the field's pixels that follows.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-}
if [ -z "$BUILD" ]; then BUILD="$ROOT/build-release"; [ -d "$BUILD" ] || BUILD="$ROOT/build"; fi
[ -n "${KL_IN_XVFB:-}" ] || cmake --build "$BUILD" --target kleditor kl_key_to_screen >/dev/null
EDITOR_BIN="$BUILD/bin/kleditor"
PROBE="$BUILD/bin/kl_key_to_screen"
[ -x "$EDITOR_BIN" ] && [ -x "$PROBE" ] || { echo "build kleditor and kl_key_to_screen first" >&2; exit 1; }

if [ -z "${KL_IN_XVFB:-}" ]; then
    exec env KL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" bash "$0" "$BUILD"
fi

WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb
PID=
trap '[ -n "$PID" ] && kill $PID 2>/dev/null; rm -rf "$WORK"' EXIT

# The sample script repeated up to 10 MB, lines ended by CR like the editor's own.
big="$WORK/big.txt"
while [ "$(stat -c %s "$big" 2>/dev/null || echo 0)" -lt 10485760 ]; do cat "$ROOT/resources/SampleScript.txt" >>"$big"; done

measure() { # label, window title pattern, editor arguments...
    local label=$1 title=$2 id=
    shift 2
    "$EDITOR_BIN" "$@" >"$WORK/editor.log" 2>&1 &
    PID=$!
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window for $label" >&2; exit 1; }
    xdotool windowfocus --sync "$id"
    sleep 3 # the first highlighting pass and the start-up settle
    "$PROBE" "$id" "$label" "${IDLE_SAMPLES:-15}" "${TYPING_SAMPLES:-40}"
    kill $PID
    wait $PID 2>/dev/null || true
    PID=
}

measure sample "^Untitled000$"
measure 10MB "^big.txt$" "$big"
