# A person's find and replace: Ctrl+F opens the find window, a typed term and Return select its
# first occurrence, Ctrl+Shift+= replaces it and finds on, the window's Replace All button
# replaces every WAIT, and a click on the toolbar's Undo takes that whole run back. Each stage is
# saved and read back.
source "$(dirname "$0")/lib.sh"
LOCATE_BIN=$4
RESOURCES=$5
use_empty_config
work=$(mktemp -d)

# The text of a saved script, for comparisons.
text_of() { iconv -f CP932 -t UTF-8 "$1" | tr '\r' '\n'; }

start_editor
win=$(wait_for_window "Untitled000")
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up

find=$(open_find_window)
xdotool type --delay 20 "motorspeed"
xdotool key Return
sleep 0.3
screenshot find_selected
xdotool key Tab
xdotool type --delay 20 "Q"
xdotool key ctrl+shift+equal # Replace and Find Next
sleep 0.3

click_in_find "$find" 300 25 # the find text
xdotool key ctrl+a
xdotool type --delay 20 "wait"
click_in_find "$find" 300 57 # the replacement
xdotool key ctrl+a
xdotool type --delay 20 "DELAY"
click_in_find "$find" 146 124 # Replace All
sleep 0.3
screenshot find_replaced_all

xdotool windowfocus --sync "$win"
sleep 0.3
save_as "$work/script.txt"
cp "$work/script.txt" "$work/replaced.txt"
replaced=$(text_of "$work/replaced.txt")
grep -q '^Q(1)$' <<<"$replaced" || fail "the first MOTORSPEED was not replaced by Q"
grep -qi 'wait' <<<"$replaced" && fail "a WAIT was left after Replace All"
delays=$(grep -o 'DELAY' <<<"$replaced" | wc -l)
[ "$delays" -ge 2 ] || fail "Replace All replaced $delays WAITs"

# The toolbar's buttons follow the field half a second after a change, later on a busy machine:
# the screen is looked at again until the Undo button shows as one that can be clicked.
undo_button_shown() {
    screenshot find_toolbar_before_undo
    xy=$("$LOCATE_BIN" "$OUT_DIR/find_toolbar_before_undo.png" "$RESOURCES/UndoBtn.png")
}
xy=
sleep 0.8
poll undo_button_shown || fail "the toolbar's Undo button is not on the screen"
# shellcheck disable=SC2086
click_at $xy
sleep 0.3
screenshot find_toolbar_undone
xdotool key ctrl+s # the remembered file, without a dialog
wait_for_change "$work/script.txt" "$work/replaced.txt"
undone=$(text_of "$work/script.txt")
[ "${replaced//DELAY/WAIT}" = "$undone" ] || fail "one Undo did not take back exactly the Replace All"
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
expect_start_folder_untouched
echo "found, replaced and found on, replaced all, and undid it from the toolbar"
