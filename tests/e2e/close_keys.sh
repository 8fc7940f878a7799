# Closing from the keyboard: Escape closes the find window and Ctrl+F brings it back with its
# texts, which Return and Ctrl+= then use; Ctrl+W closes an unchanged window at once and asks
# about a changed one, in a box that belongs to that window and stands over it, where Cancel keeps
# it and Save writes it before it closes.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# The text of a saved script, for comparisons.
text_of() { iconv -f CP932 -t UTF-8 "$1" | tr '\r' '\n'; }
count_of() { grep -o "$1" <<<"$2" | wc -l; }

start_editor
win=$(wait_for_window "Untitled000")
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up

open_find_window >/dev/null
xdotool type --delay 20 "REMOCONMAIN"
xdotool key Tab
xdotool type --delay 20 "ZZQQ"
sleep 0.2
screenshot close_keys_find_typed
xdotool key Escape
wait_for_gone "^Find$"
screenshot close_keys_find_closed

xdotool windowfocus --sync "$win"
sleep 0.3
open_find_window >/dev/null
screenshot close_keys_find_back
xdotool key Return     # Next: the first REMOCONMAIN
xdotool key ctrl+equal # Replace it with ZZQQ
sleep 0.3
xdotool key Escape
wait_for_gone "^Find$"
xdotool windowfocus --sync "$win"
sleep 0.3
save_as "$work/sample.txt"
saved=$(text_of "$work/sample.txt")
shipped=$(tr '\r' '\n' <"$(dirname "$EDITOR_BIN")/../Resources/SampleScript.txt") # UTF-8
[ "$(count_of ZZQQ "$saved")" -eq 1 ] || fail "the reopened find window did not replace once with its texts"
[ "$(count_of REMOCONMAIN "$saved")" -eq $(($(count_of REMOCONMAIN "$shipped") - 1)) ] ||
    fail "the reopened find window did not find its term"

# An unchanged window closes at once, without a question.
xdotool windowfocus --sync "$win"
xdotool key ctrl+n
second=$(wait_for_window "Untitled001")
xdotool windowfocus --sync "$second"
sleep 0.3
xdotool key ctrl+w
wait_for_gone "Untitled001"
sleep 0.5
count=$(xdotool search --onlyvisible --pid "$EDITOR_PID" | wc -l)
[ "$count" -eq 1 ] || fail "expected the main window alone after Ctrl+W, found $count windows"

# Fails unless the message box $2 belongs to the window $1: the window manager is told it is
# transient for that window (and so keeps it above it), and it stands over the window's middle,
# wherever on the screen the window is.
expect_question_of() {
    local owner x y w h bx by bw bh
    owner=$(xprop -id "$2" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$owner" ] && [ $((owner)) -eq "$1" ] ||
        fail "the question is transient for '${owner:-no window}', not for its window $(printf 0x%x "$1")"
    read -r x y w h < <(frame_geometry "$1")
    read -r bx by bw bh < <(frame_geometry "$2")
    echo "window frame $x,$y ${w}x$h; question frame $bx,$by ${bw}x$bh"
    local dx=$((bx + bw / 2 - x - w / 2)) dy=$((by + bh / 2 - y - h / 2))
    # Within the middle third of the window each way: Qt centres the box before it has its
    # final height, so the centres need not meet to the pixel.
    [ $((${dx#-} * 6)) -le "$w" ] && [ $((${dy#-} * 6)) -le "$h" ] ||
        fail "the question's centre is $dx,$dy from its window's centre, not over it"
}

# A changed one asks; Cancel keeps it, and Save writes it and closes it.
xdotool windowfocus --sync "$win"
xdotool key ctrl+n
third=$(wait_for_window "Untitled002")
# Away from the middle of the screen, where a box centred on the screen would stand.
xdotool windowmove --sync "$third" 600 150
xdotool windowfocus --sync "$third"
sleep 0.3
xdotool key ctrl+Up
xdotool type --delay 20 "WAIT(5) ;kept"
xdotool key Return
xdotool key ctrl+w
box=$(wait_for_message_box)
sleep 0.3
screenshot close_keys_question
expect_question_of "$third" "$box"
xdotool windowfocus --sync "$box"
xdotool key Escape # Cancel
# Gone first, so that the question looked for next is not this one still on its way out.
wait_for_hidden "$box" "the question, after Cancel,"
sleep 0.5
xdotool search --onlyvisible --name "Untitled002" >/dev/null || fail "Cancel did not keep the window"
xdotool windowfocus --sync "$third"
sleep 0.3
xdotool key ctrl+w
box=$(wait_for_message_box)
xdotool windowfocus --sync "$box"
xdotool key Return # Save
answer_save_dialog "$work/kept.txt"
wait_for_gone "Untitled002"
head -c 14 "$work/kept.txt" | cmp - <(printf 'WAIT(5) ;kept\r') || fail "the changed window was not saved"

xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
echo "Escape and Ctrl+W closed the find window and the main windows as a person expects"
