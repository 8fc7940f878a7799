// LineManager.cpp — splitting, the incremental update after an edit, offset look-ups, the longest
// line and the table's messages. Folding and visible rows are in LineManagerFolding.cpp.
#include "text/LineManager.h"

#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineAllocator.h"
#include "text/MessageCenter.h"

#include <algorithm>

namespace {

constexpr char32_t kCR = 0x0D;
constexpr char32_t kLF = 0x0A;
/// Lines walked between two yields in the passes over every line: a few microseconds of work.
constexpr int kLinesPerYield = 256;

} // namespace

class LineManager::HeldMessages {
public:
    explicit HeldMessages(LineManager& table) : mTable(table) { ++mTable.mHoldDepth; }
    /// Reached without Deliver only when the update failed; its messages described a change
    /// that did not complete, so they are dropped.
    ~HeldMessages() {
        if (!mDelivered && --mTable.mHoldDepth == 0) mTable.mHeld.clear();
    }
    HeldMessages(const HeldMessages&) = delete; // a scope, not a value
    HeldMessages& operator=(const HeldMessages&) = delete;

    void Deliver() {
        mDelivered = true;
        if (--mTable.mHoldDepth > 0) return;
        const auto held = std::move(mTable.mHeld);
        mTable.mHeld.clear();
        // Where lines went is told first. A receiver of a later message may yield, and the
        // other thread then looks lines up by index in whatever follows the lines (the pending
        // ranges): that must already be moved.
        for (const bool moves : {true, false}) {
            for (const auto& [message, queued] : held) {
                if ((message->InfoInt(1) == kLinesMoved) != moves) continue;
                if (queued)
                    MessageCenter::queueMessage(message);
                else
                    MessageCenter::sendMessage(message);
            }
        }
    }

private:
    LineManager& mTable;
    bool mDelivered = false;
};

LineManager::LineManager(std::shared_ptr<GapBuffer> buffer, int tabWidth) : TextStorage(std::move(buffer)) {
    setTabWidth(tabWidth);
}

int LineManager::TextLength() const {
    return TextStorage->Length();
}

char32_t LineManager::charAt(int offset) const {
    if (offset < 0 || offset >= TextLength()) return 0;
    const String c = TextStorage->getCharAt(offset);
    return c.empty() ? 0 : c.front();
}

// ---------------------------------------------------------------------------------------------
// Messages

std::shared_ptr<Message> LineManager::NewMessage(int code) {
    // A table made outside a shared_ptr still has an identity: its address, owned by nobody.
    MessageObject self = weak_from_this().lock();
    if (!self) self = MessageObject(MessageObject(), static_cast<const void*>(this));
    auto message = std::make_shared<Message>(self, self);
    message->addInfo(1, code);
    return message;
}

void LineManager::Post(const std::shared_ptr<Message>& message, bool queued) {
    if (mHoldDepth > 0) {
        mHeld.emplace_back(message, queued);
    } else if (queued) {
        MessageCenter::queueMessage(message);
    } else {
        MessageCenter::sendMessage(message);
    }
}

void LineManager::NotifyLineCountChanged() {
    auto message = NewMessage(kLineCountChanged);
    message->addInfo(2, Count());
    Post(message, false);
}

void LineManager::NotifyLineChangedRange(int first, int count) {
    auto message = NewMessage(kLineChangedRange);
    message->addInfo(2, first);
    message->addInfo(3, count);
    Post(message, false);
}

void LineManager::NotifyMaxLineLengthChanged(int index) {
    auto message = NewMessage(kMaxLineLengthChanged);
    message->addInfo(2, index);
    Post(message, false);
}

void LineManager::NotifyLinesMoved(int index, int delta) {
    auto message = NewMessage(kLinesMoved);
    message->addInfo(2, index);
    message->addInfo(3, delta);
    Post(message, false);
}

void LineManager::RemoveLineSymbols(int first, int last) {
    TextLineList dropped;
    lines.ForEach(first, last + 1, [&dropped](int, const std::shared_ptr<TextLine>& line) {
        if (line->LineSymbols && line->LineSymbols->Count() > 0) dropped.push_back(line);
        return true;
    });
    if (dropped.empty()) return;
    auto message = NewMessage(kLineSymbolsRemoved);
    message->addInfo(2, std::move(dropped));
    // A long span may name many lines, and the receiver yields once per line: that work waits
    // for the main thread's next quiet moment.
    Post(message, last - first > 2);
}

void LineManager::MarkAllLinesAsChanged() {
    NotifyLineChangedRange(0, Count());
}

// ---------------------------------------------------------------------------------------------
// Building lines

void LineManager::clear() {
    RemoveLineSymbols(0, Count() - 1);
    lines.Clear();
    longestLineIndex = -1;
    longestLineLength = 0;
    needsLongestRescan = false;
    lineEnding = String(1, kCR);
    currentInvisibleLines = -1;
    forgetRows();
}

void LineManager::setText(int length) {
    clear();
    createLines(0, 0, length);
    NotifyLineCountChanged();
    NotifyMaxLineLengthChanged(longestLineIndex);
}

void LineManager::FindLineLengths(const std::vector<StringView>& pieces, std::vector<int>& lengths,
                                  std::vector<int>& delimiters) {
    // The text is the pieces back to back (the stretches of the buffer between gaps and block
    // ends), so a CR ending one piece pairs with an LF starting the next.
    std::size_t lineStart = 0;
    std::size_t base = 0;   // where the piece starts in the text
    bool pendingCR = false; // the last piece ended in a CR whose partner is in the next one
    const auto add = [&](std::size_t end, int delimiter) {
        lengths.push_back(static_cast<int>(end - lineStart));
        delimiters.push_back(delimiter);
        lineStart = end;
    };
    for (const StringView piece : pieces) {
        if (piece.empty()) continue;
        const char32_t* const data = piece.data();
        const std::size_t size = piece.size();
        std::size_t i = 0;
        if (pendingCR) {
            pendingCR = false;
            const bool pair = data[0] == kLF;
            add(base + (pair ? 1 : 0), pair ? 2 : 1);
            if (pair) i = 1;
        }
        for (; i < size; ++i) {
            const char32_t c = data[i];
            if (c > kCR || (c != kCR && c != kLF)) continue;
            if (c == kCR && i + 1 == size) {
                pendingCR = true;
                break;
            }
            const bool pair = c == kCR && data[i + 1] == kLF;
            add(base + i + (pair ? 2 : 1), pair ? 2 : 1);
            if (pair) ++i;
        }
        base += size;
    }
    if (pendingCR) add(base, 1);
}

int LineManager::createLines(int first, int offset, int length) {
    // Read in place: a copy of a whole document costs as much as the scan itself.
    std::vector<int> lengths;
    std::vector<int> delimiters;
    FindLineLengths(TextStorage->Pieces(offset, length), lengths, delimiters);
    std::vector<std::shared_ptr<TextLine>> made;
    made.reserve(lengths.size() + 1);
    int sum = 0;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        made.push_back(std::allocate_shared<TextLine>(LineAllocator<TextLine>(), offset + sum, lengths[k],
                                                      delimiters[k], mTabwidth));
        sum += lengths[k];
    }
    // The last line of the text when the stretch is the end of it; inside the table the line
    // after the stretch's last break is already there.
    if (first >= Count())
        made.push_back(std::allocate_shared<TextLine>(LineAllocator<TextLine>(), offset + sum, length - sum,
                                                      0, mTabwidth));
    const int count = static_cast<int>(made.size());
    insertLines(first, std::move(made));
    NotifyLineChangedRange(first, count);
    return count;
}

// ---------------------------------------------------------------------------------------------
// Adding and removing lines, with the longest line following its line

void LineManager::insertLines(int index, std::vector<std::shared_ptr<TextLine>> added) {
    if (added.empty()) return;
    const int count = static_cast<int>(added.size());
    if (longestLineIndex >= index && index < Count()) longestLineIndex += count;
    const bool moving = index < Count();
    std::vector<int> longer; // each line that outgrew the longest so far, in order
    for (int k = 0; k < count; ++k) {
        const int length = added[static_cast<std::size_t>(k)]->length();
        if (length > longestLineLength) {
            longestLineIndex = index + k;
            longestLineLength = length;
            longer.push_back(index + k);
        }
    }
    lines.Insert(index, std::move(added));
    if (moving) NotifyLinesMoved(index, count);
    for (const int line : longer) NotifyMaxLineLengthChanged(line);
    forgetRows();
}

void LineManager::appendLine(const std::shared_ptr<TextLine>& line) {
    insertLines(Count(), {line});
}

void LineManager::insertLine(int index, const std::shared_ptr<TextLine>& line) {
    insertLines(index, {line});
}

void LineManager::removeLine(int index) {
    RemoveLineSlice(index, index + 1);
}

void LineManager::RemoveLineSlice(int first, int end) {
    end = std::min(end, Count());
    if (first >= end) return;
    RemoveLineSymbols(first, end - 1);
    if (longestLineIndex >= first && longestLineIndex <= end) needsLongestRescan = true;
    if (longestLineIndex >= end) longestLineIndex -= end - first;
    lostHiddenLines(first, end);
    lines.Erase(first, end);
    NotifyLinesMoved(first, first - end);
    forgetRows();
}

void LineManager::lostHiddenLines(int first, int end) {
    if (currentInvisibleLines <= 0) return; // unknown (counted later) or none to lose
    lines.ForEach(first, end, [this](int, const std::shared_ptr<TextLine>& line) {
        if (!line->visible) --currentInvisibleLines;
        return true;
    });
}

std::shared_ptr<TextLine> LineManager::getLine(int index) const {
    return lines.Get(index);
}

// ---------------------------------------------------------------------------------------------
// Offsets

int LineManager::getLineNumberForOffset(int offset, int slack) const {
    if (offset == 0) return 0;
    if (offset == TextLength() + slack) {
        if (Count() == 0) return 0;
        return lines[Count() - 1]->delimiterLength == 0 ? Count() - 1 : Count();
    }
    return findLineNumberForOffset(offset);
}

int LineManager::findLineNumberForOffset(int offset) const {
    if (Count() == 0) return -1;
    return lines.LastLineAtOrBefore(offset);
}

int LineManager::getNumberOfAffectedLines(int h, int offset, int length) const {
    if (length == 0) return 1;
    const auto& line = lines[h];
    if (line->delimiterLength == 0) return 1;
    const int end = offset + length;
    const int lineEnd = line->EndOffset();
    if (end < lineEnd) return 1;
    if (end == lineEnd) return 2;
    // The line that holds the end in the table as it still is; the shortcut for the end of
    // the text would compare against the buffer's new length.
    return findLineNumberForOffset(end) - h + 1;
}

void LineManager::fixOffsets(int first, int offset) {
    if (first < 0 || first >= Count()) return;
    lines.Shift(first, offset - lines[first]->offset());
}

// ---------------------------------------------------------------------------------------------
// The incremental update

void LineManager::replace(int offset, int removed, StringView text) {
    if (Count() == 0) {
        // Nothing to bring in line yet: the table is made from the whole text instead.
        setText(TextLength());
        return;
    }
    const int entryCount = Count();
    const int textLength = static_cast<int>(text.size());
    {
        HeldMessages held(*this);
        {
            // Until every line describes the buffer again no other thread may look at the table.
            NoYieldScope noYield;
            int h = std::clamp(getLineNumberForOffset(offset, removed), 0, Count() - 1);
            std::shared_ptr<TextLine> L = lines[h];
            int v = getNumberOfAffectedLines(h, offset, removed);

            // The two short paths change one line's length and nothing else, which is right only
            // when no CR LF pair is split, cut or newly formed by the edit.
            bool typed = removed == 0 && textLength == 1 && text[0] != kCR && text[0] != kLF;
            bool deleted = removed == 1 && textLength == 0;
            if (typed && L->delimiterLength == 2 && offset == L->EndOffset() - 1) typed = false;
            if (deleted && ((L->delimiterLength == 2 && offset >= L->EndOffset() - 2) ||
                            (charAt(offset - 1) == kCR && charAt(offset) == kLF)))
                deleted = false;
            // Text without a line break put over text without one inside a line leaves that line
            // one line: only its length changes, as for a typed character. The exception: all of
            // a line's text removed brings the lone CR that ends the line above next to the LF
            // that ends this one, one break that the re-split below makes of them.
            const bool breakless =
                std::none_of(text.begin(), text.end(), [](char32_t c) { return c == kCR || c == kLF; });
            const bool withinLine = !typed && !deleted && breakless && offset >= L->offset() &&
                                    offset + removed <= L->EndOffset() - L->delimiterLength &&
                                    (textLength > 0 || !(charAt(offset - 1) == kCR && charAt(offset) == kLF));
            const bool resplit = !typed && !deleted && !withinLine;
            // A lone CR that ends the line above and an LF that now starts line h are one line
            // break: the re-split starts a line earlier.
            bool merged = removed > 0 && !withinLine;
            if (resplit && h > 0 && offset == L->offset() && charAt(offset - 1) == kCR &&
                charAt(offset) == kLF) {
                --h;
                ++v;
                L = lines[h];
                merged = true;
            }

            // A line that stays keeps what was measured of its characters before the edit.
            L->NoteEdit(offset - L->offset());

            // Lines that leave the table, or are made anew, start unfolded: their blocks are
            // unfolded first, so no line stays hidden under a fold that is gone.
            releaseFolds(resplit ? h : h + 1, h + v - 1);

            std::shared_ptr<HighlightContext> savedContext;
            if (merged) {
                const std::shared_ptr<TextLine> E = lines[h + v - 1];
                savedContext = E->Context;
                L->setLength(E->EndOffset() - L->offset());
                L->delimiterLength = E->delimiterLength;
                RemoveLineSlice(h + 1, h + v);
            }

            if (typed || withinLine) {
                RemoveLineSymbols(h, h);
                L->setLength(L->length() - removed + textLength);
                L->isDirty = true; // changed, though perhaps not in length
                fixOffsets(h + 1, L->EndOffset());
                NotifyLineChangedRange(h, 1);
                if (h == longestLineIndex && textLength < removed) {
                    needsLongestRescan = true;
                } else if (L->length() > longestLineLength) {
                    longestLineIndex = h;
                    longestLineLength = L->length();
                    NotifyMaxLineLengthChanged(h);
                }
            } else if (deleted) {
                RemoveLineSymbols(h, h);
                L->setLength(L->length() - 1);
                fixOffsets(h + 1, L->EndOffset());
                NotifyLineChangedRange(h, 1);
                if (h == longestLineIndex) {
                    needsLongestRescan = true;
                } else if (!needsLongestRescan && L->length() > longestLineLength) {
                    // Two lines merged into one that may outgrow the longest.
                    longestLineIndex = h;
                    longestLineLength = L->length();
                    NotifyMaxLineLengthChanged(h);
                }
            } else {
                const int newLength = L->length() - removed + textLength;
                const int start = L->offset();
                // Lines made anew inside a folded block stay hidden in it: shown, they would stand
                // between the fold and the rest of its hidden lines.
                const bool hidden = !L->visible;
                removeLine(h);
                const int count = createLines(h, start, newLength);
                // The lines made here hold the edit: they are changed lines, though new.
                for (int k = h; k < h + count; ++k) lines[k]->isDirty = true;
                if (hidden) {
                    lines.ForEach(h, h + count, [](int, const std::shared_ptr<TextLine>& made) {
                        made->visible = false;
                        return true;
                    });
                    currentInvisibleLines = -1;
                    forgetRows();
                }
                const auto& last = lines[std::max(h + count - 1, 0)];
                if (newLength != 0) fixOffsets(h + count, last->EndOffset());
                if (savedContext) {
                    lines[h]->Context = savedContext;
                    NotifyLineChangedRange(h, 1);
                }
            }
        }
        held.Deliver();
    }
    if (needsLongestRescan) rescanLenghts();
    if (Count() != entryCount) NotifyLineCountChanged();
}

// ---------------------------------------------------------------------------------------------
// Longest line and whole-table walks

void LineManager::rescanLenghts() {
    // Runs to its end: the chunks keep their longest lengths, so only the ones an edit touched
    // are measured again and the cost does not grow with the document.
    longestLineIndex = lines.LongestLine();
    const auto longest = lines.Get(longestLineIndex);
    longestLineLength = longest ? longest->length() : -1;
    needsLongestRescan = false;
    if (longestLineIndex >= 0) NotifyMaxLineLengthChanged(longestLineIndex);
}

std::shared_ptr<TextLine> LineManager::getLongestLine() const {
    return lines.Get(longestLineIndex);
}

void LineManager::clearDirtyLines() {
    // Rule across the yield: each stretch is looked up by index and the count read again, so
    // lines the other thread added or removed meanwhile are whatever stands there now. A yield
    // every line would cost more than the work on a document of a million lines.
    for (int first = 0; first < Count(); first += kLinesPerYield) {
        lines.ForEach(first, first + kLinesPerYield, [](int, const std::shared_ptr<TextLine>& line) {
            line->isDirty = false;
            return true;
        });
        Thread::YieldPoint();
    }
}

void LineManager::setTabWidth(int value) {
    mTabwidth = value;
    // Rule across the yield: as in clearDirtyLines; a line made meanwhile takes mTabwidth itself.
    for (int i = 0; i < Count(); ++i) {
        if (const auto line = lines.Get(i)) line->setTabWidth(value);
        if (i % kLinesPerYield == kLinesPerYield - 1) Thread::YieldPoint();
    }
}
