# On a screen too small for the main window's stored size (scaled by two on 1280 x 1000 pixels,
# where the stored size needs 1318 x 1352), the window opens wholly on the screen, and the script
# field still reaches its last line through its scroll bar.
source "$(dirname "$0")/lib.sh"
use_empty_config

# The screen's size in pixels, as the X server reports it.
read -r SCREEN_W SCREEN_H < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')

start_editor
win=$(wait_for_window "Untitled000")
sleep 0.5
# shellcheck disable=SC2034 # all set by getwindowgeometry; only some are used
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "screen ${SCREEN_W}x$SCREEN_H, window at $X,$Y, ${WIDTH}x$HEIGHT"
{ [ "$X" -ge 0 ] && [ "$Y" -ge 0 ]; } || fail "the window starts off the screen at $X,$Y"
[ $((X + WIDTH)) -le "$SCREEN_W" ] || fail "the window reaches past the right edge: $X + $WIDTH"
[ $((Y + HEIGHT)) -le "$SCREEN_H" ] || fail "the window reaches below the screen: $Y + $HEIGHT"
[ "$HEIGHT" -ge $((SCREEN_H * 3 / 4)) ] || fail "the window was shrunk further than needed: $HEIGHT"
screenshot window_fits_screen

# The last line of the sample script, below the window's fold, comes into view with Ctrl+Down.
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+Down
sleep 0.5
screenshot window_fits_screen_end
xdotool key ctrl+q
wait_for_exit
echo "the main window opened wholly on a screen smaller than its stored size"
