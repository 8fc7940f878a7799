# Two windows of one file, both opened before either saved, each saving over what the other saved,
# and a write from outside: a save onto the file a window read or wrote asks first when the file
# changed on disk since, in a box of that window's, whether the file was picked in the save dialog
# or remembered. Cancel, also by a Return typed ahead, leaves the file as the other writer left it;
# Save Anyway writes the window's text; a Quit whose save is cancelled there keeps the program.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)
walk=$work/walk.txt
printf 'WAIT(1) ;start\r' >"$walk"

lines() { tr '\r' '\n' <"$walk"; }
has() { lines | grep -qx "$1" || fail "walk.txt lacks '$1': $(lines | tr '\n' '|')"; }
lacks() { ! lines | grep -qx "$1" || fail "walk.txt holds '$1': $(lines | tr '\n' '|')"; }

# Brings the window $1 to the front and types the line $2 into it.
type_line() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
    xdotool type --delay 20 "$2"
    xdotool key Return
}

# A window's first save: the save dialog, answered with walk.txt, and Yes to replacing it.
first_save() {
    xdotool key ctrl+s
    local dialog
    dialog=$(wait_for_search "the save dialog" --name "Save")
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 10 "$walk"
    xdotool key Return
    local question
    question=$(wait_for_replace_question "$dialog")
    xdotool windowfocus --sync "$question"
    xdotool key alt+y
    wait_for_hidden "$dialog" "the save dialog, after Yes,"
}

# Whether walk.txt holds the line $1.
holds() { lines | grep -qx "$1"; }

# Waits up to 30 s for walk.txt to hold the line $1.
wait_for_line() { poll holds "$1" || fail "walk.txt was not saved with '$1'"; }

# Prints the id of the question about the window $1 once it shows, after checking that the window
# manager is told it belongs to that window.
question_for() {
    local box owner
    box=$(wait_for_message_box walk.txt)
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$owner" ] && [ $((owner)) -eq "$1" ] || fail "the question is not transient for its window"
    sleep 0.3
    echo "$box"
}

# Prints the id of the question that Ctrl+S in the window $1 asks, checked as question_for checks it.
question_of_save_in() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
    xdotool key ctrl+s
    question_for "$1"
}

# Answers the question $1 with the keys $2… and waits until it is gone.
answer() {
    local box=$1
    shift
    xdotool windowfocus --sync "$box"
    xdotool key "$@"
    wait_for_hidden "$box" "the question, after $*,"
}

# Cancel is the question's default button: Tab reaches Save Anyway, and Return presses it.
save_anyway() { answer "$1" Tab Return; }


start_editor "$walk"
a=$(wait_for_window "^walk.txt")
sleep 0.5

# The same file opened again, in a second window, before either window saved.
xdotool windowfocus --sync "$a"
xdotool key ctrl+o
dialog=$(wait_for_search "the open dialog" --name "Open")
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$walk"
xdotool key Return
b=
for _ in $(seq 1 150); do
    b=$(xdotool search --onlyvisible --name "^walk.txt" | grep -vx "$a" | head -n 1 || true)
    [ -n "$b" ] && break
    sleep 0.2
done
[ -n "$b" ] || fail "the second window of walk.txt did not appear"
sleep 0.5

# The first window's first save finds the file as both windows read it: written at once.
type_line "$a" "MOVE(1) ;A1"
first_save
wait_for_line "MOVE(1) ;A1"
cp "$walk" "$work/after_a.txt"

# The second window's first save, onto the file the first one wrote, asks after the dialog's own
# question; a Return typed ahead answers Cancel, which keeps the first window's line on disk and
# the second window unsaved.
type_line "$b" "MOVE(2) ;B1"
b_title=$(xdotool getwindowname "$b")
first_save
box=$(question_for "$b")
screenshot save_over_changed_file_first_saves
answer "$box" Return
sleep 0.5
cmp "$walk" "$work/after_a.txt" || fail "Return in the question wrote over the first window's save"
[ "$(xdotool getwindowname "$b")" = "$b_title" ] || fail "the second window lost its unsaved mark"

# Asked again at its next save through the dialog; Save Anyway writes the second window's text.
xdotool windowfocus --sync "$b"
first_save
box=$(question_for "$b")
save_anyway "$box"
wait_for_line "MOVE(2) ;B1"
lacks "MOVE(1) ;A1"
cp "$walk" "$work/after_b.txt"

# The first window saves over the second's save: asked; Cancel writes nothing.
type_line "$a" "MOVE(3) ;A2"
box=$(question_of_save_in "$a")
screenshot save_over_changed_file_question
answer "$box" Escape
sleep 0.5
cmp "$walk" "$work/after_b.txt" || fail "Cancel wrote the file"

# Asked again; Save Anyway writes the first window's text.
box=$(question_of_save_in "$a")
save_anyway "$box"
wait_for_line "MOVE(3) ;A2"
has "MOVE(1) ;A1"
lacks "MOVE(2) ;B1"

# The other order: the second window saves over the first's, also asked, and written when told.
type_line "$b" "MOVE(4) ;B2"
box=$(question_of_save_in "$b")
save_anyway "$box"
wait_for_line "MOVE(4) ;B2"
has "MOVE(2) ;B1"
lacks "MOVE(3) ;A2"

# Nothing else wrote it since: the second window's next save asks nothing.
cp "$walk" "$work/after_b2.txt"
type_line "$b" "MOVE(5) ;B3"
xdotool key ctrl+s
wait_for_change "$walk" "$work/after_b2.txt"
has "MOVE(5) ;B3"

# Another program adds a line in place; the first window's save asks, and Cancel keeps the line.
printf 'MOVE(6) ;outside\r' >>"$walk"
cp "$walk" "$work/outside.txt"
type_line "$a" "MOVE(7) ;A3"
box=$(question_of_save_in "$a")
answer "$box" Escape
sleep 0.5
cmp "$walk" "$work/outside.txt" || fail "Cancel wrote over the outside change"

# Quit asks about the unsaved first window; Save there meets the changed file, and Cancel at that
# question stops the quit with the file as the other program left it.
xdotool windowfocus --sync "$a"
xdotool key ctrl+q
box=$(wait_for_message_box walk.txt)
sleep 0.3
answer "$box" Return # Save
box=$(wait_for_message_box walk.txt)
sleep 0.3
screenshot save_over_changed_file_quit_question
answer "$box" Escape
sleep 0.5
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor quit although the save was cancelled"
xdotool search --onlyvisible --name "^walk.txt" | grep -qx "$a" || fail "the first window is gone"
cmp "$walk" "$work/outside.txt" || fail "the cancelled save of the quit wrote the file"
has "MOVE(6) ;outside"

kill "$EDITOR_PID"
rm -rf "$work"
expect_start_folder_untouched
echo "every save over a changed walk.txt asked first and followed the answer"
