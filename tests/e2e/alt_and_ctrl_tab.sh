# Keys a Linux desktop gives other meanings: Alt with a letter is for menus and types nothing in
# the script field, also where no menu's title has the letter (menu_mnemonics.sh opens them), and Ctrl+Tab types the tab that Tab would turn into a completion after a
# command word (Alt+Tab belongs to the window manager). Screenshots show the field after each.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

shown_windows() { xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | wc -l; }

# Saves the named document in place with Ctrl+S and waits up to 30 s for its file to change.
save_in_place() {
    local was
    was=$(cksum <"$1")
    xdotool key ctrl+s
    for _ in $(seq 1 150); do
        [ "$(cksum <"$1")" != "$was" ] && return 0
        sleep 0.2
    done
    fail "Ctrl+S did not save $1"
}

start_with_saved_document
sleep 0.3
saved_title=$(xdotool getwindowname "$win")
case "$saved_title" in *'*'*) fail "the saved window still shows the unsaved mark: '$saved_title'" ;; esac
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up Right Right
xdotool key --delay 50 alt+x alt+q alt+shift+z alt+Return
sleep 0.5
screenshot alt_letters
title=$(xdotool getwindowname "$win")
[ "$title" = "$saved_title" ] || fail "Alt with letters marked the window modified: '$title'"
[ "$(shown_windows)" -eq 1 ] || fail "Alt with letters opened a window"
# A letter typed now lands where the caret was left, in the text as it was saved.
xdotool key Z
save_in_place "$work/doc.txt"
cmp "$work/doc.txt" <(head -c 2 "$work/saved.txt"; printf 'Z'; tail -c +3 "$work/saved.txt") ||
    fail "Alt with letters changed the text or moved the caret"

# "MOVE" alone on a new first line: Tab there would open the completion list.
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up Return Up
xdotool type --delay 20 "MOVE"
xdotool key ctrl+Tab
sleep 0.5
screenshot ctrl_tab
[ "$(shown_windows)" -eq 1 ] || fail "Ctrl+Tab opened a completion list"
save_in_place "$work/doc.txt"
head -c 6 "$work/doc.txt" | cmp - <(printf 'MOVE\t\r') || fail "Ctrl+Tab did not type a tab after MOVE"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

rm -rf "$work"
echo "Alt with letters left the text and the title alone; Ctrl+Tab typed a tab after MOVE"
