// LineManagerFolding.cpp — folding and unfolding blocks of lines, the hidden-line count and the
// mapping between lines and the rows that show them.
#include "text/LineManager.h"

#include "platform/Thread.h"

#include <vector>

void LineManager::forgetRows() {
    if (!neededCache.empty()) neededCache.clear();
    if (!visibleCache.empty()) visibleCache.clear();
}

int LineManager::nextBlockEndLine(int index, bool searchAnyway) const {
    const auto line = lines.Get(index);
    if (!line || (!searchAnyway && !line->isBlockStart)) return -1;
    int depth = 0;
    int result = -1;
    lines.ForEach(index + 1, Count(), [&](int i, const std::shared_ptr<TextLine>& l) {
        if (depth == 0 && l->isBlockEnd) {
            result = i;
            return false;
        }
        if (l->isBlockStart && !l->isBlockEnd) ++depth;
        if (l->isBlockEnd && !l->isBlockStart) --depth;
        return true;
    });
    return result;
}

int LineManager::previousBlockStartLine(int index, bool searchAnyway) const {
    const auto line = lines.Get(index);
    if (!line || (!searchAnyway && !line->isBlockEnd)) return -1;
    int depth = 0;
    for (int i = index - 1; i >= 0; --i) {
        const TextLine& l = *lines[i];
        if (depth == 0 && l.isBlockStart) return i;
        if (l.isBlockEnd && !l.isBlockStart) ++depth;
        if (l.isBlockStart && !l.isBlockEnd) --depth;
    }
    return -1;
}

bool LineManager::unhideFoldedBlock(int index) {
    const auto line = lines.Get(index);
    if (!line) return false;
    line->folded = false;
    // A hidden folded line is still covered by an outer fold, which hides its lines as well.
    if (!line->visible) return false;
    // The lines this fold hid are the hidden run right below it; nested folded blocks in it
    // stay hidden, as in an unfold.
    bool shown = false;
    std::vector<bool> stack{true};
    lines.ForEach(index + 1, Count(), [&](int, const std::shared_ptr<TextLine>& l) {
        if (l->visible) return false;
        l->visible = stack.back();
        shown = shown || l->visible;
        if (l->isBlockStart && !l->isBlockEnd) stack.push_back(l->folded ? false : stack.back());
        if (l->isBlockEnd && !l->isBlockStart && stack.size() > 1) stack.pop_back();
        return true;
    });
    return shown;
}

void LineManager::releaseFolds(int first, int last) {
    for (int i = first; i <= last && i < Count(); ++i) {
        const auto line = lines.Get(i);
        if (!line || !line->folded) continue;
        // The lines the fold hid are given back, not the block its marks describe now: an end
        // mark that moved up while the block was folded would leave the lines below it hidden.
        if (unhideFoldedBlock(i)) {
            currentInvisibleLines = -1;
            forgetRows();
            NotifyLineCountChanged();
        }
    }
}

int LineManager::toggleLineFolding(int index) {
    const auto line = lines.Get(index);
    if (!line) return -1;
    // A fold whose marks or partner line are gone gives its lines back before the answer is -1,
    // so no line stays hidden without a folded line above it. The marks themselves stay: they
    // follow the line's text, and a block not closed yet is closed by a line typed below later.
    const auto giveBack = [this, &line, index] {
        if (line->folded && unhideFoldedBlock(index)) {
            currentInvisibleLines = -1;
            forgetRows();
            NotifyLineCountChanged();
        }
        line->folded = false;
    };
    if (!line->isBlockStart && !line->isBlockEnd) {
        giveBack();
        return -1;
    }
    int start;
    int end;
    if (line->isBlockStart) {
        end = nextBlockEndLine(index, false);
        if (end == -1) {
            giveBack();
            return -1;
        }
        start = index;
    } else {
        start = previousBlockStartLine(index, false);
        if (start == -1) {
            giveBack();
            return -1;
        }
        end = index;
    }

    const auto startLine = lines[start];
    if (startLine->folded) {
        // Unfolding gives back the lines the fold hid, which is more than the block when its end
        // mark moved up while it was folded.
        unhideFoldedBlock(start);
    } else {
        startLine->folded = true;
        // The walk goes by index and trusts the marks it has read, so nobody may change lines
        // or marks under it: it runs without yielding.
        NoYieldScope noYield;
        lines.ForEach(start + 1, end + 1, [](int, const std::shared_ptr<TextLine>& l) {
            l->visible = false;
            return true;
        });
    }
    currentInvisibleLines = -1;
    forgetRows();
    NotifyLineCountChanged();
    return start;
}

void LineManager::foldAll() {
    for (int i = 0; i < Count(); ++i) {
        const auto line = lines.Get(i);
        if (line && line->isBlockStart && !line->folded) toggleLineFolding(i);
    }
}

void LineManager::unfoldAll() {
    const int before = Count() - invisibleLines();
    lines.ForEach(0, Count(), [](int, const std::shared_ptr<TextLine>& l) {
        l->folded = false;
        l->visible = true;
        return true;
    });
    currentInvisibleLines = 0; // every line is shown now: the recount would find none
    forgetRows();
    if (Count() - invisibleLines() != before) NotifyLineCountChanged();
}

void LineManager::revealLine(int index) {
    if (index >= Count()) return;
    // Rule across the yield: each line is fetched again by index; one that went leaves a nil or
    // another line there, and the walk stops at the first shown one.
    for (int i = index; i >= 0; --i) {
        const auto line = lines.Get(i);
        if (!line) return;
        if (line->folded) releaseFolds(i, i);
        if (line->visible) return;
        Thread::YieldPoint();
    }
}

int LineManager::invisibleLines() {
    if (currentInvisibleLines < 0) currentInvisibleLines = calcInvisibleLines();
    return currentInvisibleLines;
}

int LineManager::calcInvisibleLines() {
    forgetRows();
    int hidden = 0;
    lines.ForEach(0, Count(), [&hidden](int, const std::shared_ptr<TextLine>& l) {
        if (!l->visible) ++hidden;
        return true;
    });
    return hidden;
}

int LineManager::getNumberOfLinesNeededToView(int row) {
    if (invisibleLines() == 0) return row;
    if (row < 0) return 0;
    if (const auto hit = neededCache.find(row); hit != neededCache.end()) return hit->second;
    // From the nearest row below that is known, else from the top. Every 256th row passed is
    // kept too, so painting the rows of a screen further down walks only from the last mark.
    int shown = 0;
    int from = 0;
    if (auto below = neededCache.lower_bound(row); below != neededCache.begin()) {
        --below;
        shown = below->first + 1; // a row past the end starts past the end, which answers the same
        from = below->second + 1;
    }
    int result = Count() - 1;
    lines.ForEach(from, Count(), [&](int i, const std::shared_ptr<TextLine>& l) {
        if (!l->visible) return true;
        if (shown == row) {
            result = i;
            return false;
        }
        if (shown % 256 == 0) neededCache[shown] = i;
        ++shown;
        return true;
    });
    neededCache[row] = result;
    return result;
}

int LineManager::getNumberOfVisibleLinesUpToLine(int line) {
    if (invisibleLines() == 0 || line < 0) return line;
    if (const auto hit = visibleCache.find(line); hit != visibleCache.end()) return hit->second;
    // Hidden lines up to a known line below are that line minus its row.
    int hidden = 0;
    int from = 0;
    if (auto below = visibleCache.lower_bound(line); below != visibleCache.begin()) {
        --below;
        hidden = below->first - below->second;
        from = below->first + 1;
    }
    lines.ForEach(from, line + 1, [&hidden](int, const std::shared_ptr<TextLine>& l) {
        if (!l->visible) ++hidden;
        return true;
    });
    const int row = line - hidden;
    visibleCache[line] = row;
    return row;
}

int LineManager::nextVisibleLine(int index) {
    if (invisibleLines() == 0) return index;
    int result = -1;
    lines.ForEach(index, Count(), [&result](int i, const std::shared_ptr<TextLine>& l) {
        if (!l->visible) return true;
        result = i;
        return false;
    });
    return result >= 0 ? result : previousVisibleLine(index);
}

int LineManager::previousVisibleLine(int index) {
    if (invisibleLines() == 0) return index;
    for (int i = std::min(index, Count() - 1); i >= 0; --i)
        if (lines[i]->visible) return i;
    return -1;
}
