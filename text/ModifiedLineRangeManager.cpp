// ModifiedLineRangeManager.cpp — merging and handing out of pending line spans.
//
// The walks below index the array and read its size again on every pass: they are the places
// where the highlighter's thread may run in between (cooperative yield points), and a span it
// takes meanwhile must simply drop out of the walk.
#include "text/ModifiedLineRangeManager.h"

#include "platform/Exceptions.h"

#include <algorithm>

void ModifiedLineRangeManager::Clear() {
    Ranges.clear();
    mBounds.reset();
}

std::pair<int, int> ModifiedLineRangeManager::Bounds() const {
    std::pair<int, int> bounds(Ranges.front()->offset(), Ranges.front()->EndOffset());
    for (const auto& stored : Ranges) {
        bounds.first = std::min(bounds.first, stored->offset());
        bounds.second = std::max(bounds.second, stored->EndOffset());
    }
    return bounds;
}

std::shared_ptr<ModifiedLineRange>
ModifiedLineRangeManager::AddRange(const std::shared_ptr<ModifiedLineRange>& range) {
    NonNil(range);
    if (range->length() == 0) return nullptr;
    // Edits made one after another down a document (a Replace All) add thousands of spans, each
    // past all those stored and more than a line from them: such a span meets none of them, and
    // finding that out span by span would cost the edits' number squared.
    if (!Ranges.empty() && !mBounds) mBounds = Bounds();
    if (Ranges.empty() || static_cast<long long>(range->offset()) > mBounds->second + 1LL ||
        static_cast<long long>(range->EndOffset()) + 1 < mBounds->first) {
        mBounds = Ranges.empty() ? std::pair(range->offset(), range->EndOffset())
                                 : std::pair(std::min(mBounds->first, range->offset()),
                                             std::max(mBounds->second, range->EndOffset()));
        Ranges.push_back(range);
        return range;
    }
    mBounds.reset();
    std::size_t i = 0;
    while (i < Ranges.size()) {
        const auto stored = Ranges[i];
        if (stored->OverlapsRange(*range) == 0) {
            ++i;
            continue;
        }
        const int start = std::min(stored->offset(), range->offset());
        const int end = std::max(stored->EndOffset(), range->EndOffset());
        range->setOffset(start);
        range->setLength(end - start);
        // The span that moves into place i is tested next.
        Ranges.erase(Ranges.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Ranges.push_back(range);
    return range;
}

std::shared_ptr<ModifiedLineRange> ModifiedLineRangeManager::NextRange() {
    if (Ranges.empty()) return nullptr;
    auto range = std::move(Ranges.back());
    Ranges.pop_back();
    mBounds.reset();
    mHandedOut = range;
    return range;
}

bool ModifiedLineRangeManager::containsLine(int line) const {
    for (std::size_t i = 0; i < Ranges.size(); ++i)
        if (Ranges[i]->inRange(line)) return true;
    return false;
}

bool ModifiedLineRangeManager::isPending(int line) const {
    if (const auto walked = mHandedOut.lock(); walked && walked->StillToWalk(line)) return true;
    return containsLine(line);
}

void ModifiedLineRangeManager::Follow(const std::shared_ptr<FollowedLine>& line) {
    NonNil(line);
    // Walks end without telling: the places they let go are dropped here, so the list holds
    // only the few walks under way however many have run.
    std::erase_if(mFollowed, [](const std::weak_ptr<FollowedLine>& followed) { return followed.expired(); });
    mFollowed.push_back(line);
}

void ModifiedLineRangeManager::LinesMoved(int index, int delta) {
    mBounds.reset();
    if (const auto walked = mHandedOut.lock()) walked->LinesMoved(index, delta);
    for (const auto& followed : mFollowed)
        if (const auto line = followed.lock()) line->LinesMoved(index, delta);
    for (std::size_t i = 0; i < Ranges.size();) {
        Ranges[i]->LinesMoved(index, delta);
        if (Ranges[i]->length() <= 0) {
            Ranges.erase(Ranges.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
