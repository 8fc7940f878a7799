// HighlightedField.h — what the background highlighter needs of the editor field whose lines it
// colours. The field lives in a later library, so the highlighter names only this interface; the
// editor field implements it, and tests implement it with a small stand-in.
#pragma once
#include <memory>

class LineHighlighter;
class LineManager;
class ModifiedLineRange;

class HighlightedField {
public:
    virtual ~HighlightedField() = default;

    /// True while block folding is on; the highlighter repairs folds only then.
    [[nodiscard]] virtual bool EnableLineFoldings() = 0;
    /// The lines on screen, which the highlighter takes first through NextIndex and CurrentIndex.
    /// Each paint sets the span and restarts its walk when the span moved. Nil counts as no
    /// line on screen.
    [[nodiscard]] virtual std::shared_ptr<ModifiedLineRange> VisibleLineRange() = 0;
    /// Marks line `index` for repaint at the next paint; a negative index marks the whole field.
    /// Draws nothing itself.
    virtual void InvalidateLine(int index) = 0;
    /// The field's line table, made on first use.
    [[nodiscard]] virtual std::shared_ptr<LineManager> lines() = 0;
    /// The field's background highlighter, made (and started) on the first request. The field
    /// registers for the messages whose type is the returned LineHighlighter.
    [[nodiscard]] virtual std::shared_ptr<LineHighlighter> highlighter() = 0;
};
