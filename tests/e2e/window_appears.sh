# The built editor starts with an empty settings folder, installs the shipped definition byte for
# byte, shows "Untitled000", and quits on Ctrl+Q.
source "$(dirname "$0")/lib.sh"
use_empty_config
start_editor
win=$(wait_for_window "Untitled000")
sleep 0.5
screenshot window_appears
test -s "$OUT_DIR/window_appears.png" || fail "empty screenshot"
settings="$XDG_CONFIG_HOME/Vastel Utilities/KELMIRAN/KLEditor.xml"
resources="$(dirname "$EDITOR_BIN")/../Resources"
cmp "$settings" "$resources/ZUTAScript.txt" || fail "the settings file differs from the shipped definition"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
echo "window appeared, the definition was installed, and the editor quit"
