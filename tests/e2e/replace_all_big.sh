# Replace All in a script of several storage blocks, named on the command line: the find window's
# Replace All button replaces every WAIT(200), in either letter case, and Ctrl+Z takes the whole run
# back. The text is saved after each and compared with a plain replacement in the file, and with
# the file itself.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# About 700 000 characters: more than one block, with an occurrence every few lines.
awk 'BEGIN {
    for (i = 0; i < 50000; i++) {
        if (i % 13 == 0) line = "WAIT(200)"
        else if (i % 13 == 6) line = "wait(200)"
        else line = "MOVE(" i ",X,3)"
        printf "%s\r", line
    }
}' >"$work/big.txt"
cp "$work/big.txt" "$work/original.txt"
sed 's/WAIT(200)/WAIT(201)/gI' "$work/original.txt" >"$work/expected.txt"
expected_count=$(grep -oi 'WAIT(200)' "$work/original.txt" | wc -l)

start_replacing_in "$work/big.txt" "big.txt" "WAIT(200)" "WAIT(201)"
click_in_find "$find" 146 124 # Replace All
sleep 1
screenshot replace_all_big_replaced

xdotool windowfocus --sync "$win"
sleep 0.3
save_as "$work/replaced.txt"
cmp -s "$work/replaced.txt" "$work/expected.txt" ||
    fail "the saved text is not the original with every WAIT(200) replaced ($expected_count of them)"
cp "$work/replaced.txt" "$work/saved.txt"

xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+z
sleep 0.5
xdotool key ctrl+s # the remembered file, without a dialog
wait_for_change "$work/replaced.txt" "$work/saved.txt" 60
screenshot replace_all_big_undone
cmp -s "$work/replaced.txt" "$work/original.txt" || fail "one Undo did not restore the original text"
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
echo "replaced all $expected_count occurrences across blocks and undid them in one step"
