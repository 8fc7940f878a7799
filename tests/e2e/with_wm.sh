#!/usr/bin/env bash
# with_wm.sh — runs a command on the current X display under a small window manager (openbox), as
# a user's desktop has one: windows get frames, the manager decides focus and stacking, and a
# window's place is that of its frame. Usage: with_wm.sh COMMAND [ARGS…]; the command's status.
set -uo pipefail

# A configuration folder of its own, so that no user's or earlier run's settings reach the manager.
wm_home=$(mktemp -d)
XDG_CONFIG_HOME=$wm_home openbox --sm-disable >"$wm_home/openbox.log" 2>&1 &
wm_pid=$!
stop_wm() {
    kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    rm -rf "$wm_home"
}
trap stop_wm EXIT

# The manager is up once it has named its check window on the root window (EWMH); windows made
# before that would be mapped unframed and keep their first place.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        cat "$wm_home/openbox.log" >&2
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
