# lib.sh — helpers for end-to-end tests; sourced with the editor, the screenshot tool and an
# output folder as $1 $2 $3.
set -euo pipefail
EDITOR_BIN=$(realpath "$1")
SHOT_BIN=$(realpath "$2")
OUT_DIR=$(realpath -m "$3")
mkdir -p "$OUT_DIR"
EDITOR_PID=

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command $@ every 0.2 s until it succeeds; gives up after 150 runs (30 s and more) with
# the last run's status. The waits of these tests are for something that must come: their bound
# only keeps a broken run from hanging, and is wide because a loaded machine may take seconds for
# one step.
poll() {
    for _ in $(seq 1 150); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The test goes on in a folder of its own: whatever the editor writes where it was started (a
# file dialog opens there first) lands in a temporary folder, never in the one the test came from.
START_DIR=$PWD
START_LISTING=$(ls -A "$START_DIR")
cd "$(mktemp -d)"

# Fails when the folder the test was started from has gained or lost an entry.
expect_start_folder_untouched() {
    local now
    now=$(ls -A "$START_DIR")
    [ "$now" = "$START_LISTING" ] ||
        fail "the folder the test started in changed: $(diff <(echo "$START_LISTING") <(echo "$now") | grep '^[<>]' | tr '\n' ' ')"
}

start_editor() {
    "$EDITOR_BIN" "$@" >"$OUT_DIR/editor.log" 2>&1 &
    EDITOR_PID=$!
    trap 'kill $EDITOR_PID 2>/dev/null || true' EXIT
}

# Prints the id of the first visible window that `xdotool search --onlyvisible ARGS…` finds,
# waiting up to 30 s; $1 says what was awaited, for the failure message.
wait_for_search() {
    local what=$1 id
    shift
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor exited before $what appeared"
        sleep 0.2
    done
    fail "$what did not appear"
}

# The first visible window whose title matches $1.
wait_for_window() { wait_for_search "a window titled '$1'" --name "$1"; }

screenshot() { "$SHOT_BIN" "$OUT_DIR/$1.png" || fail "screenshot $1"; }

# Waits up to 30 s for the editor to exit by itself; its exit status must be 0.
wait_for_exit() {
    for _ in $(seq 1 150); do
        if ! kill -0 "$EDITOR_PID" 2>/dev/null; then
            wait "$EDITOR_PID" || fail "the editor exited with status $?"
            trap - EXIT
            return 0
        fi
        sleep 0.2
    done
    fail "the editor did not exit"
}

# Waits up to 30 s for the editor to exit by itself; its exit status must not be 0.
wait_for_failure() {
    for _ in $(seq 1 150); do
        if ! kill -0 "$EDITOR_PID" 2>/dev/null; then
            local status=0
            wait "$EDITOR_PID" || status=$?
            trap - EXIT
            [ "$status" -ne 0 ] || fail "the editor exited with status 0 after a failure"
            return 0
        fi
        sleep 0.2
    done
    fail "the editor did not exit"
}

# The first visible window of the editor's process.
wait_for_any_window() { wait_for_search "a window of the editor" --pid "$EDITOR_PID"; }

# A settings folder of the test's own, empty, so that no run touches the user's.
use_empty_config() {
    XDG_CONFIG_HOME=$(mktemp -d)
    export XDG_CONFIG_HOME
}

# Waits up to 30 s until no visible window is titled like $1.
wait_for_gone() {
    for _ in $(seq 1 150); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "a window titled '$1' is still there"
}

# Prints the id of the editor's message box: its first visible window that is neither a window
# titled "Untitled…" (or "$1…" when given) nor the find window; waits up to 30 s.
wait_for_message_box() {
    local documents=${1:-Untitled} box
    for _ in $(seq 1 150); do
        box=$(xdotool search --onlyvisible --pid "$EDITOR_PID" | while read -r id; do
            case "$(xdotool getwindowname "$id")" in Untitled* | "$documents"* | Find) ;; *) echo "$id" ;; esac
        done | head -n 1)
        if [ -n "$box" ]; then echo "$box"; return 0; fi
        sleep 0.2
    done
    fail "no message box appeared"
}

# Prints the id of the first window of the editor's that is none of the windows $@, once one
# shows; waits up to 30 s.
wait_for_new_window() {
    local id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -vxF -f <(printf '%s\n' "$@") | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.2
    done
    fail "no new window appeared"
}

# Whether the editor's window $1 is off the screen (closed or hidden).
hidden() { ! xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -x "$1" >/dev/null; }

# Waits up to 30 s until the window $1, which $2 names, has left the screen.
wait_for_hidden() { poll hidden "$1" || fail "$2 is still on the screen"; }

# Prints the id of the question whether to replace a file that the save dialog $1 asks after its
# Return, once it shows: a box with the dialog's title. (The list of names that the dialog's name
# box may show while a name is typed is a window too, titled with the program's name.) Waits up
# to 30 s.
wait_for_replace_question() {
    local title id
    title=$(xdotool getwindowname "$1")
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -vx "$1" | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.2
    done
    fail "the save dialog did not ask whether to replace the file"
}

# Saves the frontmost window with Ctrl+S, answering the save dialog with the path $1.
save_as() {
    xdotool key ctrl+s
    answer_save_dialog "$1"
}

# Starts the editor and saves its first window as $work/doc.txt, with a copy in $work/saved.txt
# to compare later saves with; the window's id is in $win.
start_with_saved_document() {
    start_editor
    win=$(wait_for_window "Untitled000")
    xdotool windowfocus --sync "$win"
    sleep 0.3
    save_as "$work/doc.txt"
    cp "$work/doc.txt" "$work/saved.txt"
}

# Answers the save dialog, which is showing or about to show, with the path $1.
answer_save_dialog() {
    local dialog
    dialog=$(wait_for_search "the save dialog" --name "Save")
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    poll test -s "$1" || fail "nothing was saved to $1"
}

# Prints the first PDF file that is not empty under $HOME, where the print dialog prints to a file
# when no printer is set up; waits up to 30 s.
wait_for_pdf() {
    local pdf
    for _ in $(seq 1 150); do
        pdf=$(find "$HOME" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
        if [ -n "$pdf" ]; then echo "$pdf"; return 0; fi
        sleep 0.2
    done
    fail "nothing was printed to a PDF file under $HOME"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.2; }

# Opens the find window with Ctrl+F, beside the main window and with the keyboard focus; prints
# its id.
open_find_window() {
    xdotool key ctrl+f
    local id
    id=$(wait_for_window "^Find$")
    xdotool windowmove --sync "$id" 700 100
    xdotool windowfocus --sync "$id"
    sleep 0.3
    echo "$id"
}

# Opens the document $1 named on the command line, waits for its window titled $2 (its id in
# $win), and types $3 and $4 into the find window's "Find" and "Replace With" boxes (its id in
# $find), ready for a click on one of its buttons.
start_replacing_in() {
    start_editor "$1"
    win=$(wait_for_window "$2")
    xdotool windowfocus --sync "$win"
    sleep 0.5
    find=$(open_find_window)
    xdotool type --delay 20 "$3"
    xdotool key Tab
    xdotool type --delay 20 "$4"
}

# Clicks the point ($2, $3) of the find window $1's content area (below its menu bar).
click_in_find() {
    local x y w h
    read -r x y w h < <(client_geometry "$1")
    click_at $((x + $2)) $((y + h - 154 + $3))
}

# Waits up to $3 s (30 by default) until the file $1 differs from the file $2.
wait_for_change() {
    for _ in $(seq 1 $((${3:-30} * 5))); do
        cmp -s "$1" "$2" || return 0
        sleep 0.2
    done
    fail "$1 was not saved again"
}

# Prints "X Y WIDTH HEIGHT" of the window $1 on the screen, without its frame. (xdotool's
# getwindowgeometry counts a window manager's frame offset twice.)
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# Prints "X Y WIDTH HEIGHT" of the window $1 with the frame the window manager put around it, as
# the user sees it on the screen: the client's place widened by the manager's frame extents.
frame_geometry() {
    local x y w h left right top bottom
    read -r x y w h < <(client_geometry "$1")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    [ -n "$bottom" ] || fail "the window manager gave window $1 no frame"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
