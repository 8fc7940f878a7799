// EditFieldControls.h — the position bar above the editor field: the caret's place as its window
// words it ("12:3 (5)"), drawn on the plastic background picture. It also keeps the document
// symbol at the caret for the window, without showing it.
#pragma once
#include "platform/Canvas.h"
#include "platform/Strings.h"
#include "text/DocumentSymbol.h"

#include <memory>

class EditFieldControls : public Canvas {
public:
    explicit EditFieldControls(QWidget* parent = nullptr);

    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(::Graphics& g) override;
    /// Draws the whole bar into `g`: the background picture stretched over all of it, then the
    /// text in one line, its ascent centred and raised by a pixel.
    virtual void repaint(::Graphics& g);

    /// The text shown; "1:0" until the window says otherwise. Setting it draws the bar at once.
    [[nodiscard]] const String& TextSelectionInfo() const noexcept { return mTextselectioninfo; }
    void setTextSelectionInfo(const String& text);
    /// The symbol at the caret as the window last reported it, or nil. Setting it draws the bar
    /// at once, though the bar shows no symbol.
    [[nodiscard]] const std::shared_ptr<DocumentSymbol>& currentSymbol() const noexcept {
        return mCurrentsymbol;
    }
    void setCurrentSymbol(std::shared_ptr<DocumentSymbol> symbol);

    /// The colour the bar is filled with while its background picture cannot be loaded.
    static constexpr Color kMissingBackColor = Color(0xEEF1F4);
    static constexpr Color kTextColor = Color(0x444444);

private:
    /// Draws into the control now; while it cannot be drawn the next paint shows the new state.
    void repaintNow();

    String mTextselectioninfo = U"1:0";
    std::shared_ptr<DocumentSymbol> mCurrentsymbol;
};
