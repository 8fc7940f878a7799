// ScriptEditFieldFind.cpp — the field's half of find and replace: selects the next occurrence of a
// literal text. The text is compared character by character, never read as a pattern, so what
// the user types ("(", ".", "\") is what is found. The search reads the document where it stands,
// only as far as the occurrence, so Replace All, which searches on from each replacement, reads a
// big document about once instead of copying it for every match.
#include "editfield/core/ScriptEditField.h"
#include "platform/Beep.h"
#include "platform/Exceptions.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

int ScriptEditField::Find(const String& text, bool ignoreCase, bool wrapAround, bool redraw,
                          int startOffset) {
    if (text.empty()) return -1;
    if (startOffset < 0) startOffset = SelStart() + SelLength();

    const auto buffer = TextStorage();
    // An occurrence that starts at the LF of a CR LF pair is passed over: the selection never
    // starts inside the pair, so it would hold other characters than the occurrence, and a
    // replacement of the selection would change them.
    const auto selectable = [&](int at) {
        return text[0] != U'\n' || at == 0 || buffer->getText(at - 1, 1) != U"\r";
    };
    std::ptrdiff_t found = -1;
    try {
        found = buffer->IndexOf(text, startOffset, ignoreCase);
        while (found >= 0 && !selectable(static_cast<int>(found)))
            found = buffer->IndexOf(text, static_cast<int>(found) + 1, ignoreCase);
    } catch (const OutOfBoundsException&) {
        // Reading the buffer is the one step that can refuse; it means nothing can be found.
        return -1;
    }

    if (found < 0) {
        if (!wrapAround) return -1;
        Beep();
        return Find(text, ignoreCase, false, redraw, 0);
    }

    const int offset = static_cast<int>(found);
    const int length = static_cast<int>(text.size());
    const auto table = lines();
    // Both ends of the match are shown, so the selection is the match itself: an end left in a
    // folded block would be moved to the nearest shown line.
    for (const int end : {offset, offset + length}) {
        const int lineIndex = table->getLineNumberForOffset(end, 0);
        if (const auto line = table->getLine(lineIndex); line && !line->visible) table->revealLine(lineIndex);
    }
    changeSelection(offset, length, false);
    if (redraw) Redraw(false);
    return offset;
}
