// ScriptEditFieldBrackets.cpp — the six bracket characters and the search for a bracket's partner,
// nesting of the same kind counted and the other kinds ignored; the search is textual, so brackets
// in comments and strings count like any other. Also the line that opens the block around a line.
#include "editfield/core/ScriptEditField.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>

namespace {

const StringView kOpening = U"([{";
const StringView kClosing = U")]}";

/// The text is read in slices of this many characters, so a search costs what it walks over and
/// never a copy of the whole document.
constexpr int kSlice = 4096;

} // namespace

bool ScriptEditField::IsBlockChar(const String& text) {
    if (blockCharsPattern.empty()) {
        String pattern = U"[";
        for (std::size_t i = 0; i < kOpening.size(); ++i) { // constants only across the yield
            pattern += U'\\';
            pattern += kOpening[i];
            pattern += U'\\';
            pattern += kClosing[i];
            Thread::YieldPoint();
        }
        blockCharsPattern = pattern + U"]";
    }
    return matchesRegex(blockCharsPattern, text);
}

int ScriptEditField::NextBlockChar(const String& opening, int offset, String& partner) {
    partner.clear();
    if (opening.size() != 1) return -1;
    const auto kind = kOpening.find(opening[0]);
    if (kind == StringView::npos) return -1;
    partner = String(1, kClosing[kind]);
    const char32_t open = kOpening[kind];
    const char32_t close = kClosing[kind];

    const auto buffer = TextStorage();
    const int length = buffer->Length();
    int depth = 0;
    for (int start = offset + 1; start < length; start += kSlice) {
        const String slice = buffer->getText(start, std::min(kSlice, length - start));
        for (std::size_t i = 0; i < slice.size(); ++i) {
            if (slice[i] == close) {
                if (depth == 0) return start + static_cast<int>(i);
                --depth;
            } else if (slice[i] == open) {
                ++depth;
            }
        }
    }
    return -1;
}

int ScriptEditField::PreviousBlockChar(const String& closing, int offset, String& partner) {
    partner.clear();
    if (closing.size() != 1) return -1;
    const auto kind = kClosing.find(closing[0]);
    if (kind == StringView::npos) return -1;
    partner = String(1, kOpening[kind]);
    const char32_t open = kOpening[kind];
    const char32_t close = kClosing[kind];

    const auto buffer = TextStorage();
    int depth = 0;
    // Walks backwards from the character before the bracket, slice by slice.
    for (int end = std::min(offset, buffer->Length()); end > 0; end -= kSlice) {
        const int start = std::max(0, end - kSlice);
        const String slice = buffer->getText(start, end - start);
        for (std::size_t i = slice.size(); i-- > 0;) {
            if (slice[i] == open) {
                if (depth == 0) return start + static_cast<int>(i);
                --depth;
            } else if (slice[i] == close) {
                ++depth;
            }
        }
    }
    return -1;
}

String ScriptEditField::Reverse(const String& text) {
    return String(text.rbegin(), text.rend());
}

int ScriptEditField::OpeningBlockLineForLine(int line) {
    const auto table = lines();
    const int found = table->previousBlockStartLine(line, true);
    if (found < 0) {
        const auto own = table->getLine(line);
        if (own && own->isBlockStart) return line;
    }
    return found;
}
