# On a screen too small for the main window's stored size (scaled by two on 1280 x 1000 pixels,
# where the stored size needs 1318 x 1352), the window opens wholly on the screen with the frame
# the window manager gives it, and the script field still reaches its last line through its
# scroll bar; the find window opens on the screen too.
source "$(dirname "$0")/lib.sh"
use_empty_config

# The screen's size in pixels, as the X server reports it.
read -r SCREEN_W SCREEN_H < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')

# Whether the window $1 lies on the screen with the frame the window manager drew around it.
frame_on_screen() {
    local x y w h
    read -r x y w h < <(frame_geometry "$1" 2>/dev/null)
    [ -n "$h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
        [ $((x + w)) -le "$SCREEN_W" ] && [ $((y + h)) -le "$SCREEN_H" ]
}

start_editor
win=$(wait_for_window "Untitled000")
# A window fits its frame into the screen once the manager has framed it, after it first shows.
poll frame_on_screen "$win" || true # the checks below tell what is wrong
sleep 0.5
read -r X Y WIDTH HEIGHT < <(client_geometry "$win")
echo "screen ${SCREEN_W}x$SCREEN_H, window at $X,$Y, ${WIDTH}x$HEIGHT"
[ "$HEIGHT" -ge $((SCREEN_H * 3 / 4)) ] || fail "the window was shrunk further than needed: $HEIGHT"

# Fails unless the window $1, called $2, lies on the screen with the frame the window manager
# drew around it: its title bar and borders are part of what the user must see.
expect_frame_on_screen() {
    local x y w h
    read -r x y w h < <(frame_geometry "$1")
    echo "$2: frame at $x,$y, ${w}x$h"
    { [ "$x" -ge 0 ] && [ "$y" -ge 0 ]; } || fail "$2 starts off the screen at $x,$y"
    [ $((x + w)) -le "$SCREEN_W" ] || fail "$2 reaches past the right edge: $x + $w"
    [ $((y + h)) -le "$SCREEN_H" ] || fail "$2 reaches below the screen: $y + $h"
}
expect_frame_on_screen "$win" "the main window"
screenshot window_fits_screen

# The last line of the sample script, below the window's fold, comes into view with Ctrl+Down.
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Down
sleep 0.5
screenshot window_fits_screen_end

# The find window, opened from the main window, lies on the screen as well.
xdotool key ctrl+f
find=$(wait_for_window "^Find$")
poll frame_on_screen "$find" || true
sleep 0.5
screenshot window_fits_screen_find
expect_frame_on_screen "$find" "the find window"
xdotool key Escape
wait_for_gone "^Find$"

xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
echo "the main window opened wholly on a screen smaller than its stored size"
