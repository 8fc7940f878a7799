# shellcheck shell=bash
# on_desktop.sh — the start shared by the click-to-screen scripts, sourced with the build folder
# (or nothing) as $1: builds the editor and the probe, runs the calling script again under Xvfb
# with a window manager (openbox), as on a desktop, and gives it a folder of its own ($WORK), the
# editor's process in $PID (ended on exit), and two helpers.
#
# Needs xvfb-run, openbox, xdotool and xwininfo.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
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
