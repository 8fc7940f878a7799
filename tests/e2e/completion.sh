# Word completion as a person uses it, with real keys: "JUM" typed before the first line's text,
# Tab opens the popup with JUMP and JUMPIF, Down and Return take JUMPIF into the text. A second
# run opens the popup again and clicks outside it: the popup goes and the text is unchanged.
# Screenshots show the popup, the chosen word and the grey hint at a line end.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# Number of the editor's windows on screen (the popup is a window of its own).
shown_windows() { xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | wc -l; }

# Waits up to 30 s for the editor to show $1 windows.
wait_for_window_count() {
    for _ in $(seq 1 150); do
        [ "$(shown_windows)" -eq "$1" ] && return 0
        sleep 0.2
    done
    fail "expected $1 windows on screen, found $(shown_windows)"
}

# Types "JUM" at the start of the document and opens the popup with Tab.
open_popup() {
    xdotool windowfocus --sync "$win"
    sleep 0.3
    xdotool key ctrl+Up
    xdotool type --delay 20 "JUM"
    local before
    before=$(shown_windows)
    xdotool key Tab
    wait_for_window_count $((before + 1))
    sleep 0.3
}

start_editor
win=$(wait_for_window "Untitled000")
open_popup
screenshot completion_popup
xdotool key Down
xdotool key Return
wait_for_window_count 1
sleep 0.3
screenshot completion_chosen
# At a line end the one word that goes on shows as a grey hint after the caret.
xdotool key ctrl+Down Return
xdotool type --delay 20 "MOTO"
sleep 0.5
screenshot completion_hint
save_as "$work/chosen.txt"
head -c 7 "$work/chosen.txt" | cmp - <(printf 'JUMPIF;') || fail "the chosen word is not in the text"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

start_editor
win=$(wait_for_window "Untitled000")
open_popup
read -r x y w h < <(client_geometry "$win")
xdotool mousemove $((x + w - 60)) $((y + h - 60)) click 1
wait_for_window_count 1
sleep 0.3
screenshot completion_dismissed
save_as "$work/dismissed.txt"
head -c 4 "$work/dismissed.txt" | cmp - <(printf 'JUM;') || fail "the dismissed popup changed the text"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

rm -rf "$work"
expect_start_folder_untouched
echo "Tab, Down and Return completed JUM to JUMPIF; a click outside dismissed the popup"
