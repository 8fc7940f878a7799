# A save that runs into the process's file-size limit fails like a full disk: the editor stays
# up with its window, tells the user, and the file on disk is the old one, byte for byte.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# About 120 KB of script, more than the 64 KB the editor may write.
for i in $(seq 1 10000); do printf 'WAIT(%05d)\r' "$i"; done >"$work/big.txt"
cp "$work/big.txt" "$work/original.txt"

# The limit is the editor's own: set in a wrapper that then becomes the editor.
printf '#!/bin/bash\nulimit -f 64\nexec "%s" "$@"\n' "$EDITOR_BIN" >"$work/limited"
chmod +x "$work/limited"
EDITOR_BIN=$work/limited

start_editor "$work/big.txt"
win=$(wait_for_window "big.txt")
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 20 "x"

# Saved over the opened file through the save dialog, replacing it when asked.
xdotool key ctrl+s
dialog=$(wait_for_search "the save dialog" --name "Save")
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$work/big.txt"
xdotool key Return
question=$(wait_for_replace_question "$dialog")
shown=$(xdotool search --onlyvisible --pid "$EDITOR_PID")
xdotool windowfocus --sync "$question"
xdotool key alt+y

# The message is the first window of the editor's that was not on the screen when Yes was typed:
# neither the start-up window nor the document, the dialog or its question.
message=
for _ in $(seq 1 150); do
    kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor died during the save"
    # shellcheck disable=SC2086 # one id a word
    message=$(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -vxF -f <(printf '%s\n' $shown) | head -n 1 || true)
    [ -n "$message" ] && break
    sleep 0.2
done
[ -n "$message" ] || fail "no message about the failed save"
sleep 0.5
screenshot save_over_size_limit
xdotool windowfocus --sync "$message"
xdotool key Return
sleep 0.5
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended after the failed save"
xdotool search --onlyvisible --name "big.txt" >/dev/null || fail "the document window is gone"
cmp "$work/big.txt" "$work/original.txt" || fail "the file on disk changed"
leftover=$(ls "$work" | grep -v -e '^big.txt$' -e '^original.txt$' -e '^limited$' || true)
[ -z "$leftover" ] || fail "left behind: $leftover"
kill "$EDITOR_PID"
rm -rf "$work"
expect_start_folder_untouched
echo "the save over the size limit was refused with a message; the editor and the old file stayed"
