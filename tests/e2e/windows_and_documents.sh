# New windows count on from Untitled000; documents named on the command line open in windows
# titled with their names, a folder opens nothing, and a missing file is refused with a message.
source "$(dirname "$0")/lib.sh"
use_empty_config
docs=$(mktemp -d)
printf 'WAIT(200)\r\nMOVE(1)\n' >"$docs/walk.txt"

start_editor "$docs/walk.txt" "$docs"
first=$(wait_for_window "Untitled000")
wait_for_window "^walk.txt$" >/dev/null
xdotool windowfocus --sync "$first"
xdotool key ctrl+n
second=$(wait_for_window "Untitled002")
xdotool windowfocus --sync "$second"
xdotool key ctrl+n
wait_for_window "Untitled003" >/dev/null
sleep 0.3
screenshot windows_and_documents
count=$(xdotool search --onlyvisible --pid "$EDITOR_PID" | wc -l)
[ "$count" -eq 4 ] || fail "expected 4 windows, found $count"
xdotool key ctrl+q
wait_for_exit

start_editor "$docs/missing.txt"
main=$(wait_for_window "Untitled000")
box=$(wait_for_message_box) # the message follows the first window
screenshot missing_document
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.3
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
wait_for_exit
echo "new windows, command-line documents and a refused file behaved"
