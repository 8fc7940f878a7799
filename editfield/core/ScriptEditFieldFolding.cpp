// ScriptEditFieldFolding.cpp — the field's folding commands over the line table's folds: one block
// from the gutter or the caret, every block at once, and the block that encloses a line. While
// folding is switched off they change nothing, so a hidden fold menu cannot hide text.
#include "editfield/core/ScriptEditField.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

void ScriptEditField::ToggleLineFold(int line) {
    if (!EnableLineFoldings()) return;
    const auto table = lines();
    const int blockStart = table->toggleLineFolding(line);
    if (blockStart < 0) {
        InvalidateLine(line); // a fold whose block lost its partner may just have been given back
        return;
    }
    // A caret left inside the folded lines would be invisible and typed text would vanish into
    // the fold, so it moves to the block's start.
    const auto caretLine = table->getLine(table->getLineNumberForOffset(CaretPos(), 0));
    if (caretLine && !caretLine->visible) {
        if (const auto start = table->getLine(blockStart)) changeSelection(start->offset(), 0, false);
    }
    InvalidateAllLines();
}

void ScriptEditField::FoldAllLines() {
    if (EnableLineFoldings()) lines()->foldAll();
}

void ScriptEditField::UnfoldAllLines() {
    if (EnableLineFoldings()) lines()->unfoldAll();
}

void ScriptEditField::FoldBlockAtCaretPos() {
    if (!EnableLineFoldings()) return;
    const int opening = OpeningBlockLineForLine(CaretLine());
    if (opening >= 0) ToggleLineFold(opening);
}
