# A window holding one editor field shows a highlighted ZUTA script with line numbers and the
# caret line; the program checks its own pixels, and the screenshot is kept for people to look at.
source "$(dirname "$0")/lib.sh"
start_editor "$OUT_DIR/field_view_caret.png"
wait_for_window "Field View" >/dev/null
win=$(wait_for_window "Field View ready")
screenshot field_view
test -s "$OUT_DIR/field_view.png" || fail "empty screenshot"
grep -q "^check ok" "$OUT_DIR/editor.log" || fail "$(cat "$OUT_DIR/editor.log")"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit
echo "the field painted itself: $(grep '^pixels' "$OUT_DIR/editor.log")"
