# A click in the trough of either scroll bar scrolls the script and leaves the keyboard with it:
# after a click in the text and one in the vertical bar's trough, typed letters land at the caret
# (the title gains its unsaved mark); after one in the horizontal bar's trough and a turn of the
# wheel over the vertical bar, Down moves the caret to the next line and letters land there. The
# saved file is the script with those letters only.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# A script wider and longer than the window, so that both bars have somewhere to go.
line=$(printf 'MOVE(1200,X,12) WAIT(2) %.0s' $(seq 1 8))
for i in $(seq 1 120); do printf '%s\r' "$line"; done >"$work/script.txt"
printf 'END' >>"$work/script.txt"

start_editor "$work/script.txt"
win=$(wait_for_window "script.txt")
xdotool windowfocus --sync "$win"
sleep 0.3
save_as "$work/doc.txt" # a document's first save asks where to; the next ones write in place
cp "$work/doc.txt" "$work/saved.txt"
xdotool windowfocus --sync "$win"
sleep 0.3
saved_title=$(xdotool getwindowname "$win")

# The bars lie along the right and bottom edges of the window's content, 16 pixels thick; the
# horizontal one starts 96 pixels from the left. Each trough is clicked well clear of its arrows,
# past the thumb, which stands at the start.
read -r x y w h < <(client_geometry "$win")
click_at $((x + 300)) $((y + h - 600 + 16 + 100))
click_at $((x + w - 8)) $((y + h - 16 - 60))
xdotool type --delay 20 "xyz"
# Whether the window's title has changed since the save.
title_changed() { [ "$(xdotool getwindowname "$win")" != "$saved_title" ]; }
poll title_changed || fail "letters typed after a click in the vertical bar left the window unmodified"
sleep 0.3
screenshot scroll_bar_clicks_typed_after_vertical

click_at $((x + w - 16 - 60)) $((y + h - 8))
xdotool mousemove --sync $((x + w - 8)) $((y + h - 300)) click 5
sleep 0.2
xdotool key Down
xdotool type --delay 20 "abc"
sleep 0.3
screenshot scroll_bar_clicks_typed_after_horizontal
xdotool key ctrl+s
wait_for_change "$work/doc.txt" "$work/saved.txt"

tr '\r' '\n' <"$work/doc.txt" >"$work/now.txt"
tr '\r' '\n' <"$work/saved.txt" >"$work/before.txt"
typed_at=$(grep -n 'xyz' "$work/now.txt" | cut -d: -f1)
moved_to=$(grep -n 'abc' "$work/now.txt" | cut -d: -f1)
[ "$(echo "$typed_at" | wc -w)" -eq 1 ] || fail "\"xyz\" is not in the saved text once: lines '$typed_at'"
[ "$(echo "$moved_to" | wc -w)" -eq 1 ] || fail "\"abc\" is not in the saved text once: lines '$moved_to'"
[ "$moved_to" -eq $((typed_at + 1)) ] || fail "Down did not move the caret to the next line: xyz on $typed_at, abc on $moved_to"
sed 's/xyz//; s/abc//' "$work/now.txt" | cmp -s - "$work/before.txt" ||
    fail "the saved text differs from the script by more than the typed letters"

xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
expect_start_folder_untouched
echo "after clicks in both troughs the letters and Down reached the script: xyz on line $typed_at, abc on $moved_to"
