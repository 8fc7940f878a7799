// CharSelectionManager.h — the highlighted character ranges of one field, kept free of
// overlaps: a range added over ranges of its colour absorbs them, and over ranges of other
// colours cuts its span out of them, so each character shows the last colour added over it.
#pragma once
#include "text/CharSelection.h"

#include <memory>
#include <vector>

class CharSelectionManager {
public:
    virtual ~CharSelectionManager() = default;

    /// Adds `range` (kept, not copied; it may grow by merging) and returns it; nil, changing
    /// nothing, for a range of zero or negative length. A nil range raises NilObjectException.
    virtual std::shared_ptr<CharSelection> AddSelection(const std::shared_ptr<CharSelection>& range);
    /// The ranges touching `line`, in the manager's order; a new list each call.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CharSelection>> SelectionsForLine(int line) const;
    /// Removes every range.
    virtual void Clear();

    [[nodiscard]] int SelectionCount() const noexcept { return mSelectioncount; }

protected:
    /// In order of arrival; pieces cut during an add come before the added range.
    std::vector<std::shared_ptr<CharSelection>> Selections;

private:
    int mSelectioncount = 0;
};
