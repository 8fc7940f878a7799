#!/usr/bin/env bash
# desktop.sh — runs a command on an X display of its own (Xvfb) under a small window manager
# (openbox), as a user's desktop has one: windows get frames, the manager decides focus and
# stacking, and a window's place is that of its frame. Usage: desktop.sh WIDTHxHEIGHTxDEPTH COMMAND
# [ARGS…]; the command's status.
#
# The server keeps its state when its last client leaves (-noreset). Otherwise the first look for
# the manager's check window, a client that comes and goes, can reset the server just as the
# manager connects, and the manager fails to open the display. The server picks a display that no
# other holds (-displayfd) and has gone when the script ends.
set -uo pipefail
screen=$1
shift

home=$(mktemp -d)
x_pid=
wm_pid=
stop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
    rm -rf "$home"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$home/display" 2>"$home/xvfb.log" &
x_pid=$!
# The number is written once the server takes connections; 30 s and more, for a busy machine.
for _ in $(seq 1 600); do
    grep -q '^[0-9]' "$home/display" 2>/dev/null && break
    kill -0 "$x_pid" 2>/dev/null || break
    sleep 0.05
done
grep -q '^[0-9]' "$home/display" 2>/dev/null ||
    { cat "$home/xvfb.log" >&2; echo "FAIL: the X server did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$home/display")
export DISPLAY
unset XAUTHORITY # the server checks no cookie: it takes local connections only

# A configuration folder of its own, so that no user's or earlier run's settings reach the manager.
XDG_CONFIG_HOME=$home openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm_pid=$!

# The manager is up once it has named its check window on the root window (EWMH); windows made
# before that would be mapped unframed and keep their first place. Waited for 30 s and more.
for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        cat "$home/openbox.log" >&2
        echo "FAIL: the window manager exited at start" >&2
        exit 1
    fi
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "FAIL: the window manager did not come up" >&2; exit 1; }

"$@"
status=$?
exit "$status"
