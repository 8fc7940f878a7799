# The built editor starts, shows its first window, and quits when that window is closed.
source "$(dirname "$0")/lib.sh"
start_editor
win=$(wait_for_window "Untitled")
sleep 0.5
screenshot window_appears
test -s "$OUT_DIR/window_appears.png" || fail "empty screenshot"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
echo "window appeared and the editor quit"
