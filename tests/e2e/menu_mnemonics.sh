# Alt and a title's letter, typed while the script field has the focus, opens that menu of the
# window's bar: Alt+F File, Alt+E Edit, Alt+W Window (holding one entry, so the shortest). Each
# menu drops below its title, left to right; Escape closes it and a second Escape leaves the bar,
# and the text is left as it was.
source "$(dirname "$0")/lib.sh"
use_empty_config
work=$(mktemp -d)

# The editor's visible windows other than $1, the main window: an open menu is one of them.
others() { xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -vx "$1" || true; }

# Prints the left edge and the height of the menu that Alt+$1 opens; fails unless exactly one
# opens. $2 is the main window.
open_menu() {
    local key=$1 main=$2 menu
    xdotool key "alt+$key"
    for _ in $(seq 1 150); do
        menu=$(others "$main")
        [ -n "$menu" ] && break
        sleep 0.2
    done
    [ -n "$menu" ] || fail "Alt+$key opened no menu"
    [ "$(wc -l <<<"$menu")" -eq 1 ] || fail "Alt+$key opened more than one window"
    sleep 0.3
    screenshot "menu_alt_$key"
    # shellcheck disable=SC2034 # all set by getwindowgeometry; only some are used
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    xdotool key Escape
    for _ in $(seq 1 150); do
        [ -z "$(others "$main")" ] && break
        sleep 0.2
    done
    [ -z "$(others "$main")" ] || fail "Escape did not close the menu Alt+$key opened"
    xdotool key Escape # the bar keeps the title marked until then
    echo "$X $HEIGHT"
}

start_with_saved_document
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Up

file=$(open_menu f "$win")
edit=$(open_menu e "$win")
window=$(open_menu w "$win")
read -r file_x file_h <<<"$file"
read -r edit_x edit_h <<<"$edit"
read -r window_x window_h <<<"$window"
[ "$file_x" -lt "$edit_x" ] && [ "$edit_x" -lt "$window_x" ] ||
    fail "the menus did not open under File, Edit and Window in turn (x $file_x, $edit_x, $window_x)"
[ "$window_h" -lt "$file_h" ] && [ "$window_h" -lt "$edit_h" ] ||
    fail "Alt+W did not open the one-entry Window menu (heights $file_h, $edit_h, $window_h)"

# The field still has the focus, and nothing was typed: a letter lands at the text's start.
xdotool key Z
xdotool key ctrl+s
wait_for_change "$work/doc.txt" "$work/saved.txt"
cmp "$work/doc.txt" <(printf 'Z'; cat "$work/saved.txt") || fail "the Alt keys changed the text or moved the caret"
expect_start_folder_untouched
xdotool key ctrl+q
wait_for_exit
rm -rf "$work"
echo "Alt+F, Alt+E and Alt+W opened File, Edit and Window, and typed nothing"
