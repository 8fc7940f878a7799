// EditFieldControls.cpp — the position bar's drawing and its two setters.
#include "windows/EditFieldControls.h"

#include "editfield/view/PictureItems.h"

EditFieldControls::EditFieldControls(QWidget* parent) : Canvas(parent) {}

bool EditFieldControls::Event_MouseDown(int, int) {
    return false; // the bar is only a display: no click, drag or release does anything
}

void EditFieldControls::Event_Paint(::Graphics& g) {
    repaint(g);
}

void EditFieldControls::repaint(::Graphics& g) {
    const int width = g.Width();
    const int height = g.Height();
    if (const auto back = PictureItems::Named(U"plasticBack.bmp")) {
        g.DrawPicture(*back, 0, 0, width, height, 0, 0, back->Width(), back->Height());
    } else {
        // Without its picture the bar is still wiped, or a direct draw would leave the old text.
        g.setForeColor(kMissingBackColor);
        g.FillRect(0, 0, width, height);
    }
    g.setTextFont(U"System");
    g.setTextSize(10);
    g.setForeColor(kTextColor);
    // The baseline that centres the ascent, one pixel higher; whole pixels by truncation.
    const int baseline = static_cast<int>((height + g.TextAscent()) / 2.0 - 1);
    g.DrawString(mTextselectioninfo, 5, baseline);
}

void EditFieldControls::setTextSelectionInfo(const String& text) {
    mTextselectioninfo = text;
    repaintNow();
}

void EditFieldControls::setCurrentSymbol(std::shared_ptr<DocumentSymbol> symbol) {
    mCurrentsymbol = std::move(symbol);
    repaintNow();
}

void EditFieldControls::repaintNow() {
    if (const auto g = Graphics()) repaint(*g);
}
