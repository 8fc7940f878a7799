# A click far along a comment of a million characters places the caret in the real program: the
# comment runs from the line's first semicolon to its end as one segment. The view is taken to the
# line's end with Ctrl+Right, a click in the middle of the field puts the caret there, and a
# letter typed at once must give the title its unsaved mark; the saved text must be the comment
# with the letter inside its last stretch. How much the click measures is counted where it can
# be, in LongSegmentHitTest and LongCommentClickTest; here the time to the mark is only printed,
# and the wait for it is a safety net wide enough for a loaded machine (measuring offset after
# offset took hours).
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

characters=1000000
awk -v n="$characters" 'BEGIN {
    line = "WAIT(3);"
    while (length(line) < n) line = line line
    printf "%s", substr(line, 1, n)
}' >"$work/comment.txt"

start_editor "$work/comment.txt"
win=$(wait_for_window "^comment.txt$")
xdotool windowfocus --sync "$win"
sleep 0.5
xdotool key ctrl+Right # the caret to the line's end, and the view with it
sleep 1
screenshot long_comment_end

read -r x y w h < <(client_geometry "$win")
xdotool mousemove --sync $((x + w / 2)) $((y + h - 300))
start=$(date +%s%N)
xdotool click 1 key Q
answered_ms=
while [ $(($(date +%s%N) - start)) -lt 60000000000 ]; do
    if xprop -id "$win" WM_NAME | grep -q '\*"$'; then
        answered_ms=$((($(date +%s%N) - start) / 1000000))
        break
    fi
    sleep 0.05
done
sleep 0.3
screenshot long_comment_clicked
echo "click and letter near the end of a ${characters}-character comment: ${answered_ms:-over 60000} ms"
[ -n "$answered_ms" ] || fail "the window did not take the letter within 60 s of the click"

save_as "$work/saved.txt"
at=$(grep -bo 'Q' "$work/saved.txt" | head -n 1 | cut -d: -f1)
[ -n "$at" ] || fail "the letter is not in the saved text"
[ "$at" -gt $((characters - 2000)) ] || fail "the click put the caret at $at, not near the end"
tr -d 'Q' <"$work/saved.txt" | cmp -s - "$work/comment.txt" || fail "the saved text is not the comment with one letter in it"
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
