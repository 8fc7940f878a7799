// CountingField.h — a field under test that records the repaints it was asked for and the lines
// it marked for repainting, so tests can tell "marks lines" from "paints at once" from "nothing".
#pragma once
#include "FieldFixture.h"

#include <vector>

class CountingField : public FieldProbe {
public:
    using ScriptEditField::OpeningBlockLineForLine;

    void Redraw(bool caretLineOnly) override {
        ++redraws;
        FieldProbe::Redraw(caretLineOnly);
    }
    void InvalidateLine(int index) override {
        invalidated.push_back(index);
        FieldProbe::InvalidateLine(index);
    }
    void InvalidateAllLines() override {
        ++allInvalidated;
        FieldProbe::InvalidateAllLines();
    }
    void ResetCounts() {
        redraws = 0;
        allInvalidated = 0;
        invalidated.clear();
    }
    /// Line `index` is shown (not hidden inside a folded block).
    [[nodiscard]] bool Shown(int index) { return lines()->getLine(index)->visible; }

    int redraws = 0;
    int allInvalidated = 0;
    std::vector<int> invalidated;
};
