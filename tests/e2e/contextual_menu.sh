# A right-click on the script offers Cut, Copy, Paste and Delete as they stand at that moment, not
# as the Edit menu showed them when it was last opened. Qt's menus skip grey items when the arrow
# keys move through them, so Down and Return in the contextual menu choose its first item that is
# offered: Cut while text is selected, Paste while nothing is and the clipboard holds text.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# Alt+E opens the Edit menu, and Escape twice closes it and leaves the bar: a glance at it.
glance_at_edit_menu() {
    xdotool key alt+e
    sleep 0.5
    xdotool key Escape
    sleep 0.2
    xdotool key Escape
    sleep 0.3
}

# Right-clicks in the middle of the field, where the caret and the selection stay as they are, and
# chooses the menu's first item that is offered; $1 names the screenshot of the open menu.
choose_first_offered_item() {
    local x y w h
    read -r x y w h < <(client_geometry "$win")
    # Not --sync: that waits for the pointer to leave where it stands, which the second right-click,
    # at the place of the first, never does (15 s and longer on a busy machine, of the test's
    # budget). The server moves the pointer before the click anyway, in the order it was sent.
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
    sleep 0.5
    screenshot "$1"
    xdotool key Down Return
    sleep 0.3
}

start_with_saved_document
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+a BackSpace # the sample script a first window opens with
xdotool type --delay 20 "MOVE"
xdotool key Return
xdotool type --delay 20 "WAIT"
xdotool key ctrl+Up

# Seen with nothing selected and an empty clipboard, every one of the four was grey.
glance_at_edit_menu
xdotool key shift+Right shift+Right shift+Right shift+Right shift+Right # "MOVE" and its line end
choose_first_offered_item contextual_menu_with_selection
xdotool key ctrl+s
wait_for_change "$work/doc.txt" "$work/saved.txt"
printf 'WAIT' | cmp -s - "$work/doc.txt" ||
    fail "the contextual menu's first offered item did not cut the selection: $(head -c 80 "$work/doc.txt" | tr '\r' '|')"
cp "$work/doc.txt" "$work/saved.txt"

# Seen with "WA" selected, Cut and Copy were offered; the selection is gone before the right-click.
xdotool key shift+Right shift+Right
glance_at_edit_menu
xdotool key Right
choose_first_offered_item contextual_menu_without_selection
xdotool key ctrl+s
wait_for_change "$work/doc.txt" "$work/saved.txt"
printf 'WAMOVE\rIT' | cmp -s - "$work/doc.txt" ||
    fail "the contextual menu's first offered item did not paste the clipboard: $(head -c 80 "$work/doc.txt" | tr '\r' '|')"

expect_start_folder_untouched
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
echo "the contextual menu offered Cut with a selection and Paste without one, whatever the Edit menu showed"
