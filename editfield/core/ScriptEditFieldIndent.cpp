// ScriptEditFieldIndent.cpp — indentation copied from another line, character for character, plus
// or minus the tabs that the syntax definition's block-start marker asks for: a line opened by
// Return, a line that closes a block, and re-indenting a range of lines. Every change goes through
// Replace, so it joins the open undo group and a read-only field refuses it with a beep.
#include "editfield/core/ScriptEditField.h"
#include "highlight/HighlightDefinition.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <algorithm>

String ScriptEditField::indentStr(int count) {
    String tabs;
    for (int i = 0; i < count; ++i) { // a string of its own: nothing shared is held across the yield
        tabs += U'\t';
        Thread::YieldPoint();
    }
    return tabs;
}

String ScriptEditField::leadingWhitespace(const TextLine& line) {
    const int contentEnd = line.offset() + line.length() - line.delimiterLength;
    const int end = nextNonWhitespace(line.offset() - 1, contentEnd);
    return TextStorage()->getText(line.offset(), end - line.offset());
}

namespace {

/// `indent` with the block-start step `step` of the line above applied: tabs added for a positive
/// step, trailing characters dropped for a negative one.
String Stepped(String indent, int step, const std::function<String(int)>& tabs) {
    if (step > 0) {
        for (const char32_t tab : tabs(step)) indent.push_back(tab);
    } else if (step < 0) {
        const std::size_t dropped = std::min<std::size_t>(static_cast<std::size_t>(-step), indent.size());
        indent.erase(indent.end() - static_cast<std::ptrdiff_t>(dropped), indent.end());
    }
    return indent;
}

} // namespace

int ScriptEditField::IndentNewLine(int index, const std::shared_ptr<TextLine>& line, bool moveCaret) {
    if (!AutoIndentNewLines || !line) return 0;
    const auto above = lines()->getLine(index - 1);
    if (!above) return 0;
    String indent = leadingWhitespace(*above);
    if (const auto definition = SyntaxDefinition()) {
        indent = Stepped(indent, definition->isBlockStart(GetLine(index - 1)),
                         [this](int n) { return indentStr(n); });
    }
    if (indent.empty()) return 0;
    const int caret = CaretPos();
    const int before = TextLength();
    Replace(line->offset(), 0, indent, -1);
    if (TextLength() == before) return 0; // refused: the caret stays where it is
    const int inserted = static_cast<int>(indent.size());
    if (moveCaret) changeSelection(caret + inserted, 0, false);
    return inserted;
}

int ScriptEditField::IndentBlockEndLine(int index, bool moveCaret) {
    const auto definition = SyntaxDefinition();
    if (!AutoIndentNewLines || !definition) return 0;
    const auto table = lines();
    const auto line = table->getLine(index);
    if (!line || !definition->isBlockEnd(GetLine(index))) return 0;
    const auto opening = table->getLine(table->previousBlockStartLine(index, false));
    if (!opening) return 0;
    const String wanted = leadingWhitespace(*opening);
    const String present = leadingWhitespace(*line);
    if (wanted == present) return 0;
    const int caret = CaretPos();
    const String before = present;
    Replace(line->offset(), static_cast<int>(present.size()), wanted, -1);
    if (leadingWhitespace(*table->getLine(index)) != wanted) return 0; // refused
    if (moveCaret) setCaretPos(caret + static_cast<int>(wanted.size()) - static_cast<int>(before.size()));
    return static_cast<int>(wanted.size());
}

int ScriptEditField::ReindentLine(int index) {
    const auto table = lines();
    const auto line = table->getLine(index);
    const auto above = table->getLine(index - 1);
    if (!line || !above) return 0;
    String indent = leadingWhitespace(*above);
    if (const auto definition = SyntaxDefinition()) {
        indent = Stepped(indent, definition->isBlockStart(GetLine(index - 1)),
                         [this](int n) { return indentStr(n); });
    }
    const int present = static_cast<int>(leadingWhitespace(*line).size());
    // A blank line that ends in LF right below a line ending in CR keeps its whitespace: emptied,
    // the CR and the LF would form one line break and the two lines become one.
    const auto buffer = TextStorage();
    const int contentEnd = line->offset() + line->length() - line->delimiterLength;
    if (indent.empty() && present > 0 && line->offset() + present == contentEnd &&
        line->delimiterLength == 1 && buffer->getCharAt(contentEnd) == U"\n" &&
        buffer->getCharAt(line->offset() - 1) == U"\r")
        return 0;
    // One replacement of the old indentation by the new, made even when the line has none: an
    // undo step and a text change of its own.
    Replace(line->offset(), present, indent, -1);
    return static_cast<int>(indent.size());
}

void ScriptEditField::ReindentText(int first, int last) {
    const auto table = lines();
    // The caret is carried along with its character: shifted by every change above its line, and
    // on its own line kept at the same place relative to the first non-blank character.
    int caret = CaretPos();
    const int caretLine = table->getLineNumberForOffset(caret, 0);
    // The whole re-indent is one undo group of its own, apart from any typing run around it.
    CurrentEventID = NewEventID();
    setIgnoreRepaint(true);
    // Rule across the yield at the end of each pass: each line is fetched again by index, and only
    // the main thread, which runs this, edits the text, so the caret offset stays true.
    for (int i = first; i <= last; ++i) {
        if (auto line = table->getLine(i)) {
            const int offset = line->offset();
            const int oldIndent = static_cast<int>(leadingWhitespace(*line).size());
            const int oldLength = line->length();
            ReindentLine(i);
            // The block marks that IndentBlockEndLine looks for come from highlighting, and the
            // line was just made anew: it is highlighted first.
            highlightLineNow(i);
            IndentBlockEndLine(i, false);
            line = table->getLine(i);
            const int newIndent = static_cast<int>(leadingWhitespace(*line).size());
            if (i < caretLine) {
                caret += line->length() - oldLength;
            } else if (i == caretLine) {
                const int column = caret - offset;
                caret = offset +
                        (column >= oldIndent ? newIndent + column - oldIndent : std::min(column, newIndent));
            }
        }
        Thread::YieldPoint();
    }
    setCaretPos(caret);
    CurrentEventID = 0; // the next key opens a new group
    setIgnoreRepaint(false);
}

void ScriptEditField::ReindentText() {
    ReindentText(0, LineCount() - 1);
}
