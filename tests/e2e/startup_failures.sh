# A start that cannot install the definition shows its message, opens no window and ends with a
# non-zero status: once with the shipped definition missing, once with the settings folder
# blocked by a file.
source "$(dirname "$0")/lib.sh"

shipped_bin=$EDITOR_BIN

# An application tree of its own (bin/ beside Resources/), so the shipped file can go missing.
tree=$(mktemp -d)
mkdir -p "$tree/bin" "$tree/Resources"
cp "$EDITOR_BIN" "$tree/bin/kleditor"
cp -r "$(dirname "$EDITOR_BIN")/../Resources/." "$tree/Resources/"
rm "$tree/Resources/ZUTAScript.txt"

expect_start_failure() { # $1 editor, $2 screenshot name
    EDITOR_BIN=$1
    start_editor
    box=$(wait_for_any_window)
    sleep 0.5
    screenshot "$2"
    name=$(xdotool getwindowname "$box")
    case "$name" in Untitled*) fail "a document window opened: $name" ;; esac
    xdotool windowfocus --sync "$box"
    xdotool key Return
    wait_for_failure
}

use_empty_config
expect_start_failure "$tree/bin/kleditor" read_error
test -f "$XDG_CONFIG_HOME/Vastel Utilities/KELMIRAN/KLEditor.xml" || fail "no settings file was written"

use_empty_config
printf 'in the way' >"$XDG_CONFIG_HOME/Vastel Utilities"
expect_start_failure "$shipped_bin" init_error
echo "both failed starts told the user, opened no window and ended with a non-zero status"
