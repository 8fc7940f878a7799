// RangesTest.cpp — spans, the walk over a span of lines, relation codes and the merging of
// pending line spans.
#include "text/DataRange.h"
#include "text/ModifiedLineRange.h"
#include "text/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct CountingRange : DataRange {
    using DataRange::DataRange;
    int changes = 0;
    void LengthChanged() override { ++changes; }
};

std::vector<int> Walk(ModifiedLineRange& r) {
    std::vector<int> indices;
    while (r.NextIndex() && indices.size() < 100) indices.push_back(r.CurrentIndex());
    return indices;
}

std::shared_ptr<ModifiedLineRange> Span(int offset, int length) {
    return std::make_shared<ModifiedLineRange>(offset, length);
}

std::vector<std::pair<int, int>> Drain(ModifiedLineRangeManager& m) {
    std::vector<std::pair<int, int>> spans;
    while (auto r = m.NextRange()) spans.emplace_back(r->offset(), r->length());
    return spans;
}
using Spans = std::vector<std::pair<int, int>>;
struct MovedCase {
    int offset, length; // the pending span
    int index, delta;   // lines added before index (delta > 0) or removed from it
    int wantOffset, wantLength;
};
const MovedCase kMovedCases[] = {
    {10, 5, 0, 3, 13, 5},   // added above: the span moves down
    {10, 5, 10, 3, 13, 5},  // added at its start: they come before it
    {10, 5, 12, 3, 10, 8},  // added inside: they join it
    {10, 5, 15, 3, 10, 5},  // added right after it: it stays
    {10, 5, 0, -3, 7, 5},   // removed above
    {10, 5, 8, -4, 8, 3},   // removed across its start
    {10, 5, 11, -2, 10, 3}, // removed inside
    {10, 5, 10, -5, 10, 0}, // all its lines removed
};

TEST(ModifiedLineRangeManager, PendingSpansFollowTheirLinesWhenLinesAreAddedOrRemoved) {
    for (const auto& c : kMovedCases) {
        ModifiedLineRangeManager pending;
        pending.AddRange(std::make_shared<ModifiedLineRange>(c.offset, c.length));
        pending.LinesMoved(c.index, c.delta);
        if (c.wantLength == 0) {
            EXPECT_EQ(pending.RangeCount(), 0) << c.index << " " << c.delta;
            continue;
        }
        const auto range = pending.NextRange();
        ASSERT_TRUE(range);
        EXPECT_EQ(range->offset(), c.wantOffset) << c.index << " " << c.delta;
        EXPECT_EQ(range->length(), c.wantLength) << c.index << " " << c.delta;
    }
}

TEST(ModifiedLineRangeManager, ASpanBeingWalkedGoesOnWithTheSameLinesAfterTheyMoved) {
    ModifiedLineRangeManager pending;
    pending.AddRange(std::make_shared<ModifiedLineRange>(0, 6));
    const auto walked = pending.NextRange();
    EXPECT_EQ(walked->CurrentIndex(), 0);
    EXPECT_EQ(walked->CurrentIndex(), 1);
    pending.LinesMoved(0, 4); // four lines added at the top
    std::vector<int> rest;
    while (walked->NextIndex()) rest.push_back(walked->CurrentIndex());
    EXPECT_EQ(rest, (std::vector<int>{6, 7, 8, 9}));
}

} // namespace

TEST(DataRange, IsHalfOpen) {
    const DataRange r(5, 3);
    EXPECT_EQ(r.EndOffset(), 8);
    for (int i : {5, 6, 7}) EXPECT_TRUE(r.inRange(i)) << i;
    for (int i : {4, 8}) EXPECT_FALSE(r.inRange(i)) << i;
    const DataRange empty;
    EXPECT_EQ(empty.offset(), 0);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_FALSE(empty.inRange(0));
    EXPECT_FALSE(DataRange(3, -2).inRange(2));
}

TEST(DataRange, LengthChangedOnlyWhenTheLengthReallyChanges) {
    CountingRange r(5, 3);
    EXPECT_EQ(r.changes, 0);
    r.setLength(3);
    r.setOffset(9);
    EXPECT_EQ(r.changes, 0);
    r.setLength(4);
    EXPECT_EQ(r.changes, 1);
    EXPECT_EQ(r.EndOffset(), 13);
}

TEST(ModifiedLineRange, WalksItsIndicesOnce) {
    ModifiedLineRange r(5, 3);
    EXPECT_EQ(Walk(r), (std::vector<int>{5, 6, 7}));
    EXPECT_FALSE(r.NextIndex());
    EXPECT_EQ(r.CurrentIndex(), -1);
    EXPECT_EQ(r.CurrentIndex(), -1);

    ModifiedLineRange empty(7, 0);
    EXPECT_EQ(Walk(empty), (std::vector<int>{7}));
    ModifiedLineRange unset;
    EXPECT_EQ(Walk(unset), (std::vector<int>{0}));
}

TEST(ModifiedLineRange, ResetOrLengthChangeRestartsTheWalk) {
    ModifiedLineRange r(5, 3);
    (void)Walk(r);
    r.setOffset(10);
    EXPECT_FALSE(r.NextIndex()); // moving alone does not restart
    r.ResetIndex();
    r.ResetIndex();
    EXPECT_EQ(Walk(r), (std::vector<int>{10, 11, 12}));

    ModifiedLineRange s(5, 3);
    EXPECT_EQ(s.CurrentIndex(), 5);
    EXPECT_EQ(s.CurrentIndex(), 6);
    s.setLength(2); // during the walk
    EXPECT_EQ(Walk(s), (std::vector<int>{5, 6}));
    s.setLength(4); // after it
    EXPECT_EQ(Walk(s), (std::vector<int>{5, 6, 7, 8}));
}

struct OverlapCase {
    int aOffset, aLength, bOffset, bLength, code;
};
const OverlapCase kOverlapCases[] = {
    {2, 3, 2, 3, 7}, // equal
    {3, 2, 1, 4, 3}, // A starts inside B, both end together
    {2, 2, 2, 5, 6}, // same start, A ends inside B
    {2, 4, 4, 5, 1}, // B starts inside A and ends after it
    {4, 5, 2, 4, 4}, // A starts inside B and ends after it
    {3, 1, 1, 5, 2}, // A inside B
    {1, 5, 3, 1, 5}, // B inside A
    {0, 3, 4, 2, 8}, // one line between A and B
    {4, 2, 0, 3, 9}, // one line between B and A
    {0, 3, 3, 2, 0}, // touching
    {0, 3, 5, 1, 0}, // two lines apart
};

TEST(ModifiedLineRange, OverlapCodes) {
    for (const auto& c : kOverlapCases) {
        const ModifiedLineRange a(c.aOffset, c.aLength), b(c.bOffset, c.bLength);
        EXPECT_EQ(a.OverlapsRange(b), c.code)
            << "(" << c.aOffset << "," << c.aLength << ") vs (" << c.bOffset << "," << c.bLength << ")";
    }
}

TEST(ModifiedLineRangeManager, SpanOneLineAwayIsAbsorbed) {
    ModifiedLineRangeManager m;
    m.AddRange(Span(0, 3));
    const auto added = Span(4, 2);
    EXPECT_EQ(m.AddRange(added), added);
    EXPECT_EQ(m.RangeCount(), 1);
    EXPECT_TRUE(m.containsLine(3));
    EXPECT_EQ(Drain(m), (Spans{{0, 6}}));
}

TEST(ModifiedLineRangeManager, TouchingSpansStayApartNewestFirst) {
    ModifiedLineRangeManager m;
    m.AddRange(Span(0, 3));
    m.AddRange(Span(3, 2));
    EXPECT_EQ(m.RangeCount(), 2);
    EXPECT_EQ(Drain(m), (Spans{{3, 2}, {0, 3}}));
}

TEST(ModifiedLineRangeManager, MergesInOnePassInOrderOfAddition) {
    // (0, 2) and (3, 3) lie one line apart; they can stand side by side only when a stored
    // span was moved by its holder after it was added.
    ModifiedLineRangeManager m;
    m.AddRange(Span(0, 2));
    const auto moved = m.AddRange(Span(4, 2));
    moved->setOffset(3);
    moved->setLength(3);
    const auto added = Span(4, 1);
    EXPECT_EQ(m.AddRange(added), added);
    EXPECT_EQ(added->offset(), 3);
    EXPECT_EQ(added->length(), 3);
    EXPECT_EQ(Drain(m), (Spans{{3, 3}, {0, 2}}));
}

TEST(ModifiedLineRangeManager, SpansAddedDownOrUpADocumentStayApartUntilOneMeetsThem) {
    // Edits one after another down a document, then up it, as a Replace All that wraps makes them.
    ModifiedLineRangeManager m;
    for (const int line : {10, 20, 30, 3}) m.AddRange(Span(line, 1));
    EXPECT_EQ(m.RangeCount(), 4);
    // One line from the span in the middle, and the same as the first.
    m.AddRange(Span(22, 1));
    m.AddRange(Span(10, 1));
    EXPECT_EQ(m.RangeCount(), 4);
    m.AddRange(Span(40, 1));
    m.LinesMoved(0, 5); // every span moves down five lines
    m.AddRange(Span(1, 1));
    m.AddRange(Span(47, 1)); // one line from (45, 1)
    EXPECT_EQ(Drain(m), (Spans{{45, 3}, {1, 1}, {15, 1}, {25, 3}, {8, 1}, {35, 1}}));
}

TEST(ModifiedLineRangeManager, SpanCoveringAllTakesThemIn) {
    ModifiedLineRangeManager m;
    m.AddRange(Span(2, 1));
    m.AddRange(Span(5, 2));
    m.AddRange(Span(9, 1));
    const auto added = Span(0, 12);
    m.AddRange(added);
    EXPECT_EQ(m.RangeCount(), 1);
    EXPECT_EQ(m.NextRange(), added);
    EXPECT_EQ(added->length(), 12);
}

TEST(ModifiedLineRangeManager, MergingRestartsTheWalkOfTheAddedSpan) {
    ModifiedLineRangeManager m;
    m.AddRange(Span(5, 2));
    const auto added = Span(2, 2);
    EXPECT_EQ(added->CurrentIndex(), 2);
    m.AddRange(added); // widened to (2, 5)
    EXPECT_EQ(Walk(*added), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(ModifiedLineRangeManager, EmptyCases) {
    ModifiedLineRangeManager m;
    EXPECT_EQ(m.RangeCount(), 0);
    EXPECT_FALSE(m.containsLine(0));
    EXPECT_EQ(m.NextRange(), nullptr);
    m.Clear();
    EXPECT_EQ(m.AddRange(Span(4, 0)), nullptr);
    EXPECT_EQ(m.RangeCount(), 0);
    m.AddRange(Span(1, 2));
    m.AddRange(Span(8, 2));
    m.Clear();
    EXPECT_EQ(m.RangeCount(), 0);
    EXPECT_EQ(m.NextRange(), nullptr);
}

TEST(ModifiedLineRangeManager, PendingLinesAreStoredOrStillAheadOfTheWalk) {
    ModifiedLineRangeManager m;
    m.AddRange(Span(2, 4)); // lines 2..5
    m.AddRange(Span(20, 1));
    const auto walked = m.NextRange(); // (20, 1) is handed out; (2, 4) stays stored
    EXPECT_TRUE(m.isPending(20)) << "handed out, not yet walked";
    EXPECT_EQ(walked->CurrentIndex(), 20);
    EXPECT_FALSE(m.isPending(20)) << "walked past";
    const auto next = m.NextRange(); // (2, 4)
    EXPECT_EQ(next->CurrentIndex(), 2);
    EXPECT_EQ(next->CurrentIndex(), 3);
    for (const auto& [line, pending] : std::vector<std::pair<int, bool>>{
             {1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, false}})
        EXPECT_EQ(m.isPending(line), pending) << line;
    next->ResetIndex(); // a restart walks the whole span again
    EXPECT_TRUE(m.isPending(2));
    EXPECT_FALSE(m.isPending(6));
}
