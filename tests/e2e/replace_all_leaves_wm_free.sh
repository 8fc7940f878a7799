# Replace All of many occurrences leaves the window manager free: the document window's title is
# written when its unsaved mark appears, not once per occurrence, so that the manager, which
# reads the whole title again for every write, has nothing queued when the run ends. The title's
# writes are counted with `xprop -spy` while the find window's Replace All button replaces 20 000
# occurrences (3 at most); right after, the document window is activated and must become the
# active window, as a person's click makes it.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

occurrences=20000
awk -v n="$occurrences" 'BEGIN {
    for (i = 0; i < n; i++) printf "WAIT(200)\rMOVE(%d,X,3)\rV1=%d\r", i, i % 1000
}' >"$work/many.txt"

start_replacing_in "$work/many.txt" "^many.txt$" "WAIT(200)" "WAIT(201)"
sleep 0.3
screenshot replace_all_wm_before

# The spy prints the title as it stands, then one line per write.
xprop -spy -id "$win" WM_NAME >"$work/titles.txt" 2>&1 &
spy=$!
for _ in $(seq 1 300); do
    [ -s "$work/titles.txt" ] && break
    sleep 0.1
done
[ -s "$work/titles.txt" ] || fail "xprop -spy printed nothing"

click_in_find "$find" 146 124 # Replace All
# Escape reaches the find window once the run has ended, and closes it.
xdotool key Escape
for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Find$" >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name "^Find$" >/dev/null 2>&1 && fail "the find window did not close after the run"

# As a person clicks the document window again right after the run.
hex=$(printf '0x%x' "$win")
start=$(date +%s%N)
xdotool windowactivate "$win"
activation_ms=
while [ $(($(date +%s%N) - start)) -lt 30000000000 ]; do
    if xprop -root _NET_ACTIVE_WINDOW | grep -q "$hex\$"; then
        activation_ms=$((($(date +%s%N) - start) / 1000000))
        break
    fi
    sleep 0.05
done

# The spy prints on its own time: the marked title must have reached it, and a second more lets it
# print any write still behind that one.
for _ in $(seq 1 300); do
    grep -q '"many.txt\*"' "$work/titles.txt" && break
    sleep 0.1
done
sleep 1
kill "$spy" 2>/dev/null || true
wait "$spy" 2>/dev/null || true
writes=$(($(grep -c '^WM_NAME' "$work/titles.txt") - 1))
last_title=$(grep '^WM_NAME' "$work/titles.txt" | tail -n 1)
screenshot replace_all_wm_activated

echo "title writes during Replace All: $writes; activation: ${activation_ms:-over 30000} ms"
[ "$writes" -le 3 ] || fail "the title was written $writes times during the Replace All of $occurrences occurrences"
grep -q '"many.txt\*"' <<<"$last_title" || fail "the title does not show the unsaved mark: $last_title"
[ -n "$activation_ms" ] || fail "the window manager did not activate the document window within 30 s"
# The count of writes above is what shows the fault; only a time shows a manager kept busy by
# anything else queued for it. With a write per occurrence it needed 5 to 10 s on a quiet machine,
# without them under 0.1 s, and under 0.4 s with a busy loop on every core: 5 s holds on a fully
# loaded machine, and a manager that slow to answer would keep a person waiting.
[ "$activation_ms" -le 5000 ] || fail "the window manager took $activation_ms ms to activate the document window"

# Every occurrence was replaced: the saved text holds none of the old and all of the new.
save_as "$work/replaced.txt"
count() { { grep -o "$1" "$work/replaced.txt" || true; } | wc -l; }
old=$(count 'WAIT(200)')
new=$(count 'WAIT(201)')
if [ "$old" -ne 0 ] || [ "$new" -ne "$occurrences" ]; then
    fail "the saved text has $old WAIT(200) and $new WAIT(201)"
fi
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
