// CharSelectionManager.cpp — merging and cutting of coloured ranges.
//
// The walks index the array and read its size on every pass: they are cooperative yield
// points, and the painter may read the array in between; ranges appended during an add (the
// cut-off tails) are visited by the same walk.
#include "text/CharSelectionManager.h"

#include "platform/Exceptions.h"

#include <algorithm>

std::shared_ptr<CharSelection>
CharSelectionManager::AddSelection(const std::shared_ptr<CharSelection>& range) {
    NonNil(range);
    CharSelection& n = *range;
    if (n.length() <= 0) return nullptr;
    std::size_t i = 0;
    while (i < Selections.size()) {
        const auto existing = Selections[i];
        CharSelection& e = *existing;
        const int code = e.OverlapsSelection(n);
        if (code == 0) {
            ++i;
            continue;
        }
        if (e.SelectionColor == n.SelectionColor) {
            n.StartLine = std::min(n.StartLine, e.StartLine);
            n.EndLine = std::max(n.EndLine, e.EndLine);
            const int start = std::min(n.offset(), e.offset());
            const int end = std::max(n.EndOffset(), e.EndOffset());
            n.setOffset(start);
            n.setLength(end - start);
            Selections.erase(Selections.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        switch (code) {
        case 1:
        case 5: {
            // The part of e from n's start on becomes a new range, which this walk reaches later
            // and trims to what lies behind n (or drops when n covers it).
            auto tail = std::make_shared<CharSelection>(n.offset(), e.EndOffset() - n.offset(), n.StartLine,
                                                        e.EndLine, e.SelectionColor);
            tail->LosesFocus = e.LosesFocus;
            tail->Rounded = e.Rounded;
            Selections.push_back(std::move(tail));
            e.setLength(n.offset() - e.offset());
            e.EndLine = n.StartLine;
            ++i;
            break;
        }
        case 4: {
            const int end = e.EndOffset();
            e.setLength(end - n.EndOffset());
            e.setOffset(n.EndOffset());
            e.StartLine = n.EndLine;
            ++i;
            break;
        }
        default: // 2, 3, 6, 7: e lies within n
            Selections.erase(Selections.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    Selections.push_back(range);
    mSelectioncount = static_cast<int>(Selections.size());
    return range;
}

std::vector<std::shared_ptr<CharSelection>> CharSelectionManager::SelectionsForLine(int line) const {
    std::vector<std::shared_ptr<CharSelection>> found;
    for (std::size_t i = 0; i < Selections.size(); ++i)
        if (Selections[i]->IsLineIndexInRange(line)) found.push_back(Selections[i]);
    return found;
}

void CharSelectionManager::Clear() {
    Selections.clear();
    mSelectioncount = 0;
}
