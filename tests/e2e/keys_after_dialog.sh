# When a dialog over a document window closes, the keyboard is with that window: a letter typed at
# once lands there, not in the start-up window beside it nor nowhere. The first save of an opened
# file goes through the save dialog, answered with Return and then Yes to replacing the file, in
# fresh starts ($KL_DIALOG_TRIES of them, 10 by default); then, once each, the page setup dialog,
# the print dialog (printing to a PDF file) and the open dialog, whose letter lands in the window
# it opened.
source "$(dirname "$0")/lib.sh"
use_empty_config
HOME=$(mktemp -d) # the print dialog's PDF file lands here
export HOME
work=$(mktemp -d)
walk=$work/walk.txt
tries=${KL_DIALOG_TRIES:-10}

# Waits up to 30 s until the window manager has made the window $1 the active one.
wait_for_active() {
    for _ in $(seq 1 150); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "window $1 ($(xdotool getwindowname "$1")) did not become active"
}

# Prints each visible window of the editor as "ID TITLE", one a line.
titles() {
    xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | sort | while read -r id; do
        echo "$id $(xdotool getwindowname "$id")"
    done
}

# Types a letter at once and tells whether it landed in the window $1 ($2 says after what): that
# window's title gains its unsaved mark and no other window's title changes. The reason of a miss
# is printed.
letter_lands_in() {
    local before after id
    before=$(titles)
    xdotool type "q"
    for _ in $(seq 1 150); do
        after=$(titles)
        [ "$(grep "^$1 " <<<"$after")" = "$(grep "^$1 " <<<"$before")*" ] && break
        # A letter that went to another window has been seen where it went: no need to wait on.
        [ "$(grep -v "^$1 " <<<"$before")" != "$(grep -v "^$1 " <<<"$after")" ] && break
        sleep 0.2
    done
    if [ "$(grep "^$1 " <<<"$after")" != "$(grep "^$1 " <<<"$before")*" ]; then
        id=$(xdotool getwindowfocus 2>/dev/null || true)
        echo "after $2, the letter did not reach its window; the keyboard was with '$(xdotool getwindowname "$id" 2>/dev/null || echo none)'; titles: $(tr '\n' '|' <<<"$after")" >&2
        return 1
    fi
    if [ "$(grep -v "^$1 " <<<"$before")" != "$(grep -v "^$1 " <<<"$after")" ]; then
        echo "after $2, another window changed too: $(tr '\n' '|' <<<"$after")" >&2
        return 1
    fi
}

# Starts the editor with walk.txt, types a line into its window ($win; the start-up window is in
# $untitled) and saves it for the first time: Return in the save dialog takes the proposed
# walk.txt, and Yes replaces it.
start_and_save_walk() {
    printf 'WAIT(1)\r' >"$walk"
    cp "$walk" "$work/before.txt"
    start_editor "$walk"
    untitled=$(wait_for_window "^Untitled000")
    win=$(wait_for_window "^walk.txt")
    xdotool windowfocus --sync "$win"
    wait_for_active "$win"
    xdotool type --delay 20 "MOVE(1)"
    xdotool key Return
    xdotool key ctrl+s
    local dialog box
    dialog=$(wait_for_new_window "$win" "$untitled")
    wait_for_active "$dialog"
    sleep 0.3 # the dialog lists its folder before Return takes the proposed name
    xdotool key Return
    box=$(wait_for_new_window "$win" "$untitled" "$dialog")
    wait_for_active "$box"
    [ "$try" -ne 1 ] || screenshot keys_after_dialog_replace_question
    xdotool key alt+y
    wait_for_change "$walk" "$work/before.txt"
}

landed=0
for try in $(seq 1 "$tries"); do
    start_and_save_walk
    if letter_lands_in "$win" "the save dialog (start $try)"; then landed=$((landed + 1)); fi
    [ "$try" -ne 1 ] || screenshot keys_after_dialog_letter
    [ "$try" -eq "$tries" ] || { kill "$EDITOR_PID"; wait "$EDITOR_PID" 2>/dev/null || true; }
done
echo "after the save dialog, the letter landed in the saving window $landed of $tries times"
[ "$landed" -eq "$tries" ] || fail "the keyboard left the saving window after the save dialog $((tries - landed)) of $tries times"

# The same window, saved again and in front, through the other dialogs once each.
save_walk_again() {
    xdotool windowfocus --sync "$win"
    wait_for_active "$win"
    cp "$walk" "$work/before.txt"
    xdotool key ctrl+s
    wait_for_change "$walk" "$work/before.txt"
    sleep 0.3
}
save_walk_again
xdotool key ctrl+shift+p
setup=$(wait_for_search "the page setup dialog" --name "Page Setup")
wait_for_active "$setup"
xdotool key Return
letter_lands_in "$win" "the page setup dialog" || fail "the keyboard left the window after the page setup dialog"

save_walk_again
xdotool key ctrl+p
dialog=$(wait_for_search "the print dialog" --name "^Print$")
wait_for_active "$dialog"
sleep 0.3
xdotool key Return
wait_for_pdf >/dev/null
letter_lands_in "$win" "the print dialog" || fail "the keyboard left the window after the print dialog"
screenshot keys_after_dialog_print

save_walk_again
printf 'WAIT(2)\r' >"$work/other.txt"
xdotool key ctrl+o
dialog=$(wait_for_search "the open dialog" --name "Open")
wait_for_active "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$work/other.txt"
xdotool key Return
other=$(wait_for_window "^other.txt")
letter_lands_in "$other" "the open dialog" || fail "the keyboard is not with the window the open dialog opened"

kill "$EDITOR_PID"
rm -rf "$work" "$HOME"
expect_start_folder_untouched
echo "after every dialog, the keyboard was with its window"
