// ColorPicker.cpp — the swatch's painting and its round trip through the colour chooser.
#include "windows/ColorPicker.h"

#include "platform/Graphics.h"
#include "platform/SelectColor.h"

#include <QPointer>

ColorPicker::ColorPicker(QWidget* parent) : Canvas(parent) {}

void ColorPicker::Event_Paint(::Graphics& g) {
    g.setForeColor(SelectedColor);
    g.FillRect(0, 0, g.Width(), g.Height());
    g.setForeColor(Color(0x000000));
    g.DrawRect(0, 0, g.Width(), g.Height());
}

bool ColorPicker::Event_MouseDown(int, int) {
    // The chooser runs its own event loop; the window may close the swatch meanwhile.
    const QPointer<ColorPicker> self(this);
    Color chosen = SelectedColor;
    const bool confirmed = SelectColor(chosen, kPrompt);
    if (confirmed && self) {
        SelectedColor = chosen;
        Refresh(false);
        if (ColorChanged) ColorChanged();
    }
    return false;
}
