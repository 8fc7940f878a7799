# A person's round trip: type a line into a new window, save it with Ctrl+S through the save
# dialog, quit, open the saved file again and save it under a second name; both files hold the
# same Shift_JIS bytes, and the typed line is at their start.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

start_editor
win=$(wait_for_window "Untitled000")
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up
xdotool type --delay 20 "WAIT(5) ;typed"
xdotool key Return
save_as "$work/first.txt"
sleep 0.3
screenshot save_and_reopen_typed
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

start_editor "$work/first.txt"
win=$(wait_for_window "first.txt")
xdotool windowfocus --sync "$win"
sleep 0.3
screenshot save_and_reopen_opened
save_as "$work/second.txt"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

cmp "$work/first.txt" "$work/second.txt" || fail "the reopened text differs from what was saved"
head -c 15 "$work/first.txt" | cmp - <(printf 'WAIT(5) ;typed\r') || fail "the typed line is not at the start"
rm -rf "$work"
expect_start_folder_untouched
echo "typed, saved, reopened and saved again: identical"
