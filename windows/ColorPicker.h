// ColorPicker.h — a colour swatch: one colour as a filled square in a black frame; a click opens
// the colour chooser, and a confirmed choice becomes the swatch's colour and is announced.
#pragma once
#include "platform/Canvas.h"
#include "platform/Color.h"

#include <functional>

class ColorPicker : public Canvas {
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    void Event_Paint(::Graphics& g) override;
    /// Opens the chooser at SelectedColor; always False, so the click brings no drag or release.
    bool Event_MouseDown(int x, int y) override;

    /// The colour shown. Assigning it repaints nothing: the swatch shows it from its next paint.
    Color SelectedColor;
    /// Raised after the user confirmed a colour in the chooser (the same one too); the swatch
    /// has already repainted, and SelectedColor holds the choice.
    std::function<void()> ColorChanged;

    static constexpr const char32_t* kPrompt = U"Choose Color";
};
