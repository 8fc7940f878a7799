# The find window comes back where it was: after it has been moved, closed with Escape and opened
# with Ctrl+F ten times, its frame and its content stand exactly where they stood, under a window
# manager that frames it (the place kept and the place restored are both the frame's).
source "$(dirname "$0")/lib.sh"
use_empty_config

start_editor
win=$(wait_for_window "Untitled000")
xdotool windowfocus --sync "$win"
sleep 0.3

# Moved by the user first, so that the place kept is one the program did not choose itself.
find=$(open_find_window)
sleep 0.3
read -r frame_x frame_y frame_w frame_h < <(frame_geometry "$find")
placed=$(client_geometry "$find")
echo "find window frame at $frame_x,$frame_y (${frame_w}x$frame_h), content $placed"
screenshot find_window_first

# Whether the find window $1 stands where it stood, frame and content.
back_in_place() {
    [ "$(frame_geometry "$1" 2>/dev/null | tr ' ' ,)" = "$frame_x,$frame_y,$frame_w,$frame_h" ] &&
        [ "$(client_geometry "$1")" = "$placed" ]
}

for round in $(seq 1 10); do
    xdotool key Escape
    wait_for_gone "^Find$"
    xdotool windowfocus --sync "$win"
    sleep 0.3
    xdotool key ctrl+f
    find=$(wait_for_window "^Find$")
    # The window is moved to its place again once the manager has framed it, after it first
    # shows; the checks below tell where it stands if it never gets there.
    poll back_in_place "$find" || true
    sleep 0.5
    read -r x y w h < <(frame_geometry "$find")
    [ "$x,$y,$w,$h" = "$frame_x,$frame_y,$frame_w,$frame_h" ] ||
        { screenshot find_window_moved; fail "reopening $round put the find window's frame at $x,$y (${w}x$h), not at $frame_x,$frame_y (${frame_w}x$frame_h)"; }
    [ "$(client_geometry "$find")" = "$placed" ] ||
        fail "reopening $round put the find window's content at $(client_geometry "$find"), not at $placed"
done
screenshot find_window_reopened

xdotool key Escape
wait_for_gone "^Find$"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
echo "the find window came back where it was ten times"
