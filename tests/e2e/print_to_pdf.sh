# A person sets up the page and prints: Page Setup (Ctrl+Shift+P) opens its dialog, where Alt+L
# turns the paper to landscape and Return confirms; Ctrl+P then opens the print dialog, which
# offers to print to a PDF file where no printer is set up, and Return prints. The file is on the
# landscape paper, holds the sample script twice (the second time after the heading), and its
# pages are kept as pictures. No dialog complains that the PDF printer is not a real one.
source "$(dirname "$0")/lib.sh"
use_empty_config
HOME=$(mktemp -d)
export HOME
cd "$HOME"

start_editor
win=$(wait_for_window "Untitled000")
xdotool windowfocus --sync "$win"
sleep 0.5

xdotool key ctrl+shift+p
setup=$(wait_for_search "the page setup dialog" --name "Page Setup")
sleep 0.5
screenshot print_to_pdf_page_setup
xdotool windowfocus --sync "$setup"
xdotool key alt+l
sleep 0.2
screenshot print_to_pdf_page_setup_landscape
xdotool key Return
sleep 0.3

xdotool windowfocus --sync "$win"
xdotool key ctrl+p
dialog=$(wait_for_search "the print dialog" --name "^Print$")
sleep 0.5
screenshot print_to_pdf_dialog
xdotool windowfocus --sync "$dialog"
xdotool key Return

pdf=$(wait_for_pdf)
sleep 1 # the job ends when the print command returns
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_for_exit

! grep -q "non-native" "$OUT_DIR/editor.log" || fail "a dialog refused the PDF printer: $(grep non-native "$OUT_DIR/editor.log")"
size=$(pdfinfo "$pdf" | awk '/^Page size:/ {print $3 "x" $5}')
[ "$size" = "842x595" ] || fail "the pages are $size points, not A4 landscape as set up"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" -ge 2 ] || fail "the PDF has $pages pages, fewer than the two passes need"
text=$(pdftotext "$pdf" -)
grep -q "block settings\.\.\.\." <<<"$text" || fail "the heading of the second pass is missing"
rm -f "$OUT_DIR"/print_to_pdf_page-*.png
pdftoppm -r 50 -png "$pdf" "$OUT_DIR/print_to_pdf_page"
rm -rf "$HOME"
echo "printed $pages pages to a PDF file"
