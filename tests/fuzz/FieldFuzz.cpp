// FieldFuzz.cpp — the field-level target. The model is the text as a std::u32string, changed
// exactly by the operations whose effect on the text is plain (edits through the field's own
// calls, cut, paste, clicks, Find, folding) and taken over from the field after those whose
// effect depends on the editor's rules (keys, single undo steps, re-indenting); those are held to
// account by undo-all and redo-all and by every other check.
#include "FieldFuzz.h"
#include "../editfield/BlockDefinition.h"
#include "../highlight/HighlightTestSupport.h"

#include "editfield/core/ScriptEditField.h"
#include "highlight/HighlightContext.h"
#include "highlight/HighlightDefinition.h"
#include "highlight/LineHighlighter.h"
#include "platform/Clipboard.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/ModifiedLineRangeManager.h"
#include "text/WidthMarks.h"
#include "windows/FindWindow.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace FieldFuzz {
namespace {

std::vector<std::string>& Unhandled() {
    static std::vector<std::string> list;
    return list;
}

enum Kind : int {
    kKey,
    kInsert,
    kRemove,
    kReplace,
    kSelect,
    kUndo,
    kRedo,
    kToggleFold,
    kFoldAll,
    kUnfoldAll,
    kDefinition,
    kClick,
    kCopy,
    kCut,
    kPaste,
    kFind,
    kReindent,
    kPump,
    kRepaint,
    kSetText,
    kUndoAll,
    kCompare,
    kMovedAtYield,
    kFoldOpen,
    kEmptyLast,
    kLongLine,
    kReplaceAll,
    kInsertLineEnds,
    kKinds
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char text; /// 0: a key without text
};
const Key kKeys[] = {
    {Qt::Key_A, Qt::NoModifier, 'a'},          {Qt::Key_E, Qt::ShiftModifier, 'E'},
    {Qt::Key_N, Qt::ShiftModifier, 'N'},       {Qt::Key_D, Qt::ShiftModifier, 'D'},
    {Qt::Key_1, Qt::NoModifier, '1'},          {Qt::Key_Space, Qt::NoModifier, ' '},
    {Qt::Key_Return, Qt::NoModifier, '\r'},    {Qt::Key_Enter, Qt::NoModifier, '\r'},
    {Qt::Key_Backspace, Qt::NoModifier, 0},    {Qt::Key_Delete, Qt::NoModifier, 0},
    {Qt::Key_Tab, Qt::NoModifier, '\t'},       {Qt::Key_Left, Qt::NoModifier, 0},
    {Qt::Key_Right, Qt::NoModifier, 0},        {Qt::Key_Up, Qt::NoModifier, 0},
    {Qt::Key_Down, Qt::NoModifier, 0},         {Qt::Key_Home, Qt::NoModifier, 0},
    {Qt::Key_End, Qt::NoModifier, 0},          {Qt::Key_PageDown, Qt::NoModifier, 0},
    {Qt::Key_PageUp, Qt::NoModifier, 0},       {Qt::Key_Left, Qt::ShiftModifier, 0},
    {Qt::Key_Right, Qt::ShiftModifier, 0},     {Qt::Key_Down, Qt::ShiftModifier, 0},
    {Qt::Key_Up, Qt::ShiftModifier, 0},        {Qt::Key_ParenLeft, Qt::NoModifier, '('},
    {Qt::Key_ParenRight, Qt::NoModifier, ')'}, {Qt::Key_BraceLeft, Qt::NoModifier, '{'},
    {Qt::Key_BraceRight, Qt::NoModifier, '}'}, {Qt::Key_Slash, Qt::NoModifier, '/'},
    {Qt::Key_Asterisk, Qt::NoModifier, '*'},   {Qt::Key_Colon, Qt::NoModifier, ':'},
    {Qt::Key_Semicolon, Qt::NoModifier, ';'},  {Qt::Key_Escape, Qt::NoModifier, 0},
    {Qt::Key_Left, Qt::ControlModifier, 0},    {Qt::Key_Right, Qt::ControlModifier, 0},
};
constexpr int kKeyCount = static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));

const int kSlices[] = {0, 0, 20, 200, 5000};

/// What the field puts in for `text`: a lone CR or Enter is its line break, anything else as it is.
std::u32string AsInserted(const std::u32string& text) {
    return text.size() == 1 && (text[0] == U'\r' || text[0] == U'\x03') ? std::u32string(U"\r") : text;
}

/// Where the field's Find selects `wanted` from `from` on in `text`: the first occurrence the
/// selection can hold, so not one that starts at the LF of a CR LF pair. npos for none.
std::size_t SelectableOccurrence(const std::u32string& text, const std::u32string& wanted, std::size_t from) {
    for (std::size_t at = text.find(wanted, from); at != std::u32string::npos;
         at = text.find(wanted, at + 1)) {
        if (text[at] != U'\n' || at == 0 || text[at - 1] != U'\r') return at;
    }
    return std::u32string::npos;
}

std::shared_ptr<HighlightDefinition> LoadDefinition(bool blocksAndComments) {
    const auto path = std::filesystem::path(KL_SOURCE_RESOURCES) / "ZUTAScript.txt";
    String xml = FolderItem::FromPath(ToUtf32(path.string()))->ReadAllText(Encodings::UTF8());
    if (blocksAndComments) xml = WithBlockComment(WithBlockMarkers(std::move(xml)));
    auto made = std::make_shared<HighlightDefinition>();
    if (!made->loadFromXml(xml))
        throw std::runtime_error("the definition " + path.string() + " did not load");
    return made;
}

/// The shipped definition. It marks no blocks and leaves nothing open at a line's end.
std::shared_ptr<HighlightDefinition> Definition() {
    static const std::shared_ptr<HighlightDefinition> definition = LoadDefinition(false);
    return definition;
}

/// The shipped definition with block markers and a comment that runs over lines: what folds,
/// what the highlighter repairs and what it carries down. New cases turn to it first.
std::shared_ptr<HighlightDefinition> BlockDefinition() {
    static const std::shared_ptr<HighlightDefinition> definition = LoadDefinition(true);
    return definition;
}

/// Runs `pumps` passes of the event loop at a slice of 0, so that the highlighter takes one step
/// from yield point to yield point in each and is left waiting at a yield.
void StepHighlighter(int pumps) {
    const int slice = Thread::SliceMicroseconds();
    Thread::setSliceMicroseconds(0);
    for (int i = 0; i < pumps; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    Thread::setSliceMicroseconds(slice);
}

/// The field with what the checks read behind its back in reach.
class Field : public ScriptEditField {
public:
    using ScriptEditField::Highlight;
    using ScriptEditField::highlighter;
    using ScriptEditField::lines;
    using ScriptEditField::modifiedLines;
    using ScriptEditField::offsetForXPos;
    using ScriptEditField::TextStorage;
    using ScriptEditField::XposForOffset;

    /// The width of line `index` as the field measures the longest line for the horizontal scroll
    /// range, were it to measure it now: from what it keeps of the line, whatever it measured last.
    double ScrollWidth(int index) {
        const auto line = lines()->getLine(index);
        if (!line) return 0;
        Graphics& g = *tmpPicture()->Graphics();
        return line->length() > kMeasuredLineLength
                   ? EstimatedWidth(*line, g)
                   : line->TextWidth(*TextStorage(), g, DisplayInvisibleCharacters(), -1);
    }
};

/// A field given a text anew to measure its lines as a fresh field does. It never highlights: a
/// field measures a loaded text before its highlighter reaches it, and a thread of its own would
/// take slices from the field under test.
class Reference : public Field {
protected:
    void Highlight() override {}
};

[[noreturn]] void Fail(const std::string& what) {
    throw Finding(what);
}

/// Runs as text, for comparing two highlights.
std::string DescribeRuns(const SegmentList& segments) {
    std::string out;
    for (const auto& s : segments) {
        out += "[" + std::to_string(s->offset()) + "+" + std::to_string(s->length()) + " t" +
               std::to_string(s->Type) + " c" + std::to_string(s->textColor.Value()) + (s->bold ? " b" : "") +
               (s->italic ? " i" : "") + (s->underline ? " u" : "") +
               (s->hasBackgroundColor ? " bg" + std::to_string(s->backgroundColor.Value()) : "") + "]";
    }
    return out;
}

/// What a line's highlight shows, as text, for comparing two fields.
std::string Describe(const TextLine& line, bool defined) {
    std::string out = DescribeRuns(line.Segments());
    const bool open = defined && line.length() > 0 && line.Context;
    out += open ? " open:" + ToUtf8(line.Context->Name()) : " closed";
    out += std::string(" start:") + (line.isBlockStart ? "1" : "0") + " end:" + (line.isBlockEnd ? "1" : "0");
    if (line.LineSymbols) {
        for (const auto& symbol : *line.LineSymbols)
            out += " sym:" + ToUtf8(symbol->Name) + "@" + std::to_string(symbol->Offset);
    }
    return out;
}

/// Runs the event loop until the highlighter has nothing left to do; false when it never gets
/// there, or stops with lines still pending.
bool Settle(Field& field) {
    for (int i = 0; i < 20000; ++i) {
        const bool busy = field.highlighter()->State() != Thread::kStateNotRunning ||
                          field.modifiedLines()->RangeCount() > 0;
        if (!busy) return true;
        // Lines left pending with no highlighter running would never be highlighted: a finding.
        if (field.highlighter()->State() == Thread::kStateNotRunning &&
            field.modifiedLines()->RangeCount() > 0)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return false;
}

class Session {
public:
    explicit Session(int slice) {
        Thread::setSliceMicroseconds(slice);
        Unhandled().clear();
        field.setTextFont(U"DejaVu Sans Mono");
        field.setTextSize(12);
        field.setDisplayLineNumbers(true);
        field.setEnableLineFoldings(true);
        field.setSyntaxDefinition(Definition());
        field.resize(420, 260);
        field.setText(loaded);
        field.show();
        if (!QTest::qWaitForWindowExposed(&field)) Fail("the field was not shown");
        field.activateWindow();
        field.setFocus();
        reference.setTextFont(field.TextFont());
        reference.setTextSize(field.TextSize());
    }
    ~Session() {
        field.hide();
        Thread::setSliceMicroseconds(60'000'000);
    }
    Session(const Session&) = delete; // one shown field
    Session& operator=(const Session&) = delete;

    void Apply(const FuzzOp& op) {
        const int length = static_cast<int>(model.size());
        switch (op.kind % kKinds) {
        case kKey: {
            const Key& key = kKeys[op.a % kKeyCount];
            if (key.text != 0)
                QTest::keyClick(&field, key.text, key.modifiers);
            else
                QTest::keyClick(&field, key.key, key.modifiers);
            model = field.Text(); // typing follows the editor's own rules (indenting, blocks)
            break;
        }
        case kInsert: {
            const int offset = op.a % (length + 1);
            field.Insert(offset, op.text);
            model.insert(static_cast<std::size_t>(offset), AsInserted(op.text));
            break;
        }
        case kRemove: {
            const int offset = op.a % (length + 1);
            const int count = op.b % (std::min(length - offset, 30) + 1);
            field.Remove(offset, count, op.b % 2 == 0);
            model.erase(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
            break;
        }
        case kReplace: {
            const int offset = op.a % (length + 1);
            const int count = op.b % (std::min(length - offset, 30) + 1);
            field.Replace(offset, count, op.text, op.b % 3 == 0 ? 0 : -1);
            model.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(count),
                          AsInserted(op.text));
            break;
        }
        case kSelect:
            field.setSelStart(op.a % (length + 1));
            if (op.b % 2 == 0) field.setSelLength(op.b % 40);
            break;
        case kUndo:
            field.Undo();
            model = field.Text();
            break;
        case kRedo:
            field.Redo();
            model = field.Text();
            break;
        case kToggleFold:
            field.ToggleLineFold(op.a % field.lines()->Count());
            break;
        case kFoldAll:
            field.FoldAllLines();
            break;
        case kUnfoldAll:
            field.UnfoldAllLines();
            break;
        case kDefinition:
            field.setSyntaxDefinition(op.a % 3 == 0   ? nullptr
                                      : op.a % 3 == 1 ? Definition()
                                                      : BlockDefinition());
            break;
        case kClick: {
            const QPoint at(op.a % field.width(), op.b % field.height());
            const Qt::KeyboardModifiers modifiers = op.b % 5 == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            if (op.a % 7 == 0)
                QTest::mouseDClick(&field, Qt::LeftButton, modifiers, at);
            else
                QTest::mouseClick(&field, Qt::LeftButton, modifiers, at);
            break;
        }
        case kCopy: {
            const std::u32string selected = field.SelText();
            field.Copy();
            if (!selected.empty() && Clipboard().Text() != selected)
                Fail("the clipboard holds \"" + Shown(Clipboard().Text()) + "\" after copying \"" +
                     Shown(selected) + "\"");
            break;
        }
        case kCut: {
            const int start = field.SelStart();
            const int count = field.SelLength();
            const std::u32string selected = field.SelText();
            field._EditCut_Action();
            if (Clipboard().Text() != selected)
                Fail("the clipboard holds \"" + Shown(Clipboard().Text()) + "\" after cutting \"" +
                     Shown(selected) + "\"");
            model.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
            break;
        }
        case kPaste: {
            if (op.b % 2 == 0) Clipboard().setText(op.text);
            // A clipboard with no text on it (nothing was copied yet in this run) pastes nothing
            // and leaves the selection.
            if (!Clipboard().TextAvailable()) {
                field.Paste();
                break;
            }
            const std::u32string pasted = Clipboard().Text();
            const int start = field.SelStart();
            const int count = field.SelLength();
            field.Paste();
            model.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(count),
                          AsInserted(pasted));
            break;
        }
        case kFind: {
            if (model.empty()) break;
            const int from = op.a % length;
            const std::u32string wanted =
                model.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(1 + op.b % 4));
            const bool wrap = op.b % 2 == 0;
            const int startOffset = op.a % 3 == 0 ? -1 : from;
            const std::size_t searchFrom = static_cast<std::size_t>(
                startOffset < 0 ? field.SelStart() + field.SelLength() : startOffset);
            std::size_t expected = SelectableOccurrence(model, wanted, searchFrom);
            if (expected == std::u32string::npos && wrap) expected = SelectableOccurrence(model, wanted, 0);
            const int found = field.Find(wanted, false, wrap, op.b % 3 == 0, startOffset);
            if (found != (expected == std::u32string::npos ? -1 : static_cast<int>(expected)))
                Fail("Find(\"" + Shown(wanted) + "\") from " + std::to_string(searchFrom) + " answered " +
                     std::to_string(found) + ", the match is at " +
                     std::to_string(static_cast<long long>(expected)));
            break;
        }
        case kReindent: {
            const int count = field.lines()->Count();
            const int first = op.a % count;
            field.ReindentText(first, std::min(count - 1, first + op.b % 6));
            model = field.Text(); // indentation follows the definition's block rules
            break;
        }
        case kPump:
            for (int i = 0; i <= op.b % 6; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
            break;
        case kRepaint:
            field.repaint();
            break;
        case kSetText:
            field.setText(op.text);
            loaded = op.text;
            model = op.text;
            break;
        case kUndoAll:
            UndoAll();
            break;
        case kCompare:
            Compare();
            break;
        case kMovedAtYield:
            MoveLinesAtYield(op);
            break;
        case kFoldOpen:
            FoldUnbalanced(op);
            break;
        case kEmptyLast:
            EmptyLastLine(op);
            break;
        case kLongLine:
            LongLineEdited(op);
            break;
        case kReplaceAll:
            ReplaceAllFromTheFindWindow(op);
            break;
        case kInsertLineEnds:
            InsertLineEnds(op);
            break;
        default:
            break;
        }
    }

    void CutBack() {
        Apply({kSetText, 0, 0, model.substr(0, 400)});
        Check(-1);
    }

    /// Every step: the text, the line table, the caret and selection, hidden lines, exceptions.
    void Check(long long /*step*/) {
        if (!Unhandled().empty()) Fail("exception reached the application: " + Unhandled().front());
        const std::u32string text = field.Text();
        if (text != model) Fail("text \"" + Shown(text) + "\" != model \"" + Shown(model) + "\"");
        const auto table = field.lines();
        int start = 0;
        int index = 0;
        const int size = static_cast<int>(text.size());
        for (int p = 0; p <= size; ++p) {
            int delimiter = 0;
            if (p < size &&
                (text[static_cast<std::size_t>(p)] == U'\r' || text[static_cast<std::size_t>(p)] == U'\n'))
                delimiter = text[static_cast<std::size_t>(p)] == U'\r' && p + 1 < size &&
                                    text[static_cast<std::size_t>(p) + 1] == U'\n'
                                ? 2
                                : 1;
            else if (p < size)
                continue;
            const auto line = table->getLine(index);
            const int lineLength = p + delimiter - start;
            if (!line || line->offset() != start || line->length() != lineLength ||
                line->delimiterLength != delimiter)
                Fail("line " + std::to_string(index) + " differs from a fresh split of \"" + Shown(text) +
                     "\"");
            if (!line->visible) {
                const auto above = table->getLine(index - 1);
                if (!above || (above->visible && !above->folded))
                    Fail("line " + std::to_string(index) + " is hidden with no folded line above it");
            }
            ++index;
            start = p + delimiter;
            p = start - 1;
            if (delimiter == 0) break;
        }
        if (table->Count() != index)
            Fail("the table has " + std::to_string(table->Count()) + " lines, not " + std::to_string(index));
        const int selStart = field.SelStart();
        const int selLength = field.SelLength();
        if (selStart < 0 || selLength < 0 || selStart + selLength > size)
            Fail("selection " + std::to_string(selStart) + "+" + std::to_string(selLength) +
                 " outside a text of " + std::to_string(size));
        if (field.CaretPos() < 0 || field.CaretPos() > size)
            Fail("caret " + std::to_string(field.CaretPos()) + " outside the text");
        const int caretLine = table->getLineNumberForOffset(field.CaretPos(), 0);
        if (field.CaretLine() != caretLine)
            Fail("CaretLine " + std::to_string(field.CaretLine()) + ", the caret at " +
                 std::to_string(field.CaretPos()) + " is on line " + std::to_string(caretLine));
        CompareLongestLine(text);
    }

    /// The longest line and its width, as the field keeps them after the step, against a fresh
    /// field given the text: a line kept over an edit must keep nothing measured of its old text.
    /// Of lines equally long either may count as the longest, so the fresh field measures the
    /// field's. In whole pixels, as the scroll range takes the width and painting leaves it.
    void CompareLongestLine(const std::u32string& text) {
        reference.setText(text);
        const int index = field.lines()->LongestLineIdx();
        const auto line = field.lines()->getLine(index);
        const auto longest = reference.lines()->getLongestLine();
        const int length = line ? line->length() : 0;
        if (length != (longest ? longest->length() : 0))
            Fail("the longest line is " + std::to_string(length) + " characters long, in a fresh field " +
                 std::to_string(longest ? longest->length() : 0));
        const auto width = static_cast<long long>(field.ScrollWidth(index));
        const auto expected = static_cast<long long>(reference.ScrollWidth(index));
        if (width != expected)
            Fail("the longest line, line " + std::to_string(index) + " of " + std::to_string(length) +
                 " characters, measures " + std::to_string(width) + " pixels, in a fresh field " +
                 std::to_string(expected));
    }

    /// A comment opened or closed on one line sets the highlighter carrying it down; after a few
    /// of its steps, while it waits at a yield of that walk, whole lines are taken out above it
    /// (or blank ones put in).
    void MoveLinesAtYield(const FuzzOp& op) {
        const int opened = op.a % field.lines()->Count();
        const std::u32string mark = op.a % 3 == 0 ? U"*/" : U"/*";
        const int at = field.CharPosAtLineNum(opened);
        // The caret stays away from the edit, which is then the thread's to highlight, not the
        // keystroke's.
        field.setSelStart(static_cast<int>(model.size()));
        field.Insert(at, mark);
        model.insert(static_cast<std::size_t>(at), mark);
        StepHighlighter(1 + op.b % 8);
        const int count = field.lines()->Count();
        const int first = std::min((op.b / 8) % (opened + 2), count - 1);
        const int lines = 1 + (op.b / 64) % 3;
        const int from = field.CharPosAtLineNum(first);
        if ((op.b / 256) % 4 == 0) {
            field.Insert(from, U"\r\r");
            model.insert(static_cast<std::size_t>(from), U"\r\r");
        } else if (first + lines < count) {
            const int length = field.CharPosAtLineNum(first + lines) - from;
            field.Remove(from, length, false);
            model.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(length));
        }
    }

    /// A block opened with nothing below to close it, its fold tried at once, and sometimes a
    /// line that closes it put below afterwards.
    void FoldUnbalanced(const FuzzOp& op) {
        const auto table = field.lines();
        const int index = op.a % table->Count();
        const auto line = table->getLine(index);
        const int end = line->offset() + line->length() - line->delimiterLength;
        const bool ownLine = op.b % 3 == 0;
        const std::u32string opener = ownLine ? U"\rBEGIN" : U" {";
        field.Insert(end, opener);
        model.insert(static_cast<std::size_t>(end), opener);
        StepHighlighter(1 + op.b % 4);
        const int opening = ownLine ? index + 1 : index;
        field.ToggleLineFold(opening);
        if ((op.b / 4) % 2 == 0) return;
        const int below = std::min(opening + 1 + (op.b / 8) % 4, table->Count() - 1);
        const auto closing = table->getLine(below);
        const int at = closing->offset() + closing->length() - closing->delimiterLength;
        const std::u32string closer = (op.b / 32) % 2 == 0 ? U"\r}" : U"\rEND";
        field.Insert(at, closer);
        model.insert(static_cast<std::size_t>(at), closer);
    }

    /// A last line whose text is a block mark, emptied with Backspace one character at a time: a
    /// mark of one character goes in one step.
    void EmptyLastLine(const FuzzOp& op) {
        static const std::u32string kMarks[] = {U"}", U"{", U"END", U"BEGIN", U"x {"};
        const std::u32string& mark = kMarks[op.a % std::size(kMarks)];
        const std::u32string added = U"\r" + mark;
        field.Insert(static_cast<int>(model.size()), added);
        model += added;
        StepHighlighter(op.b % 4);
        field.setSelStart(static_cast<int>(model.size()));
        for (std::size_t i = 0; i < mark.size(); ++i) QTest::keyClick(&field, Qt::Key_Backspace);
        model = field.Text(); // Backspace follows the editor's own rules
    }

    /// A line a few stretches of width marks long put at the text's end and edited with the caret
    /// shown first at its start, in its middle and at its end (a letter, Ctrl+Tab or a few
    /// characters taken out, in an order the case picks); then the x of offsets along it and the
    /// offset under points along it must be what a fresh field holding the same text answers. The
    /// line goes again at the end, so the document stays small.
    void LongLineEdited(const FuzzOp& op) {
        static const std::u32string kStatements[] = {U"MOVE(1200,X,12) ", U"WAIT(30)\t", U"JUMP(L1) ",
                                                     U"V00 = 5 ", U"; x "};
        // Shown, not hidden in a folded block: the caret goes where the edits are meant to be.
        field.UnfoldAllLines();
        const int from = static_cast<int>(model.size());
        const int start = from + 1;
        std::u32string added = U"\r";
        const int length = 2 * WidthMarks::kStretch + op.a % (6 * WidthMarks::kStretch);
        for (int n = 0; static_cast<int>(added.size()) <= length; ++n)
            added += kStatements[static_cast<std::size_t>(n + op.b) % std::size(kStatements)];
        field.Insert(from, added);
        model += added;
        static const int kOrders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        const int* order = kOrders[op.b % 6];
        int edits = op.b / 6;
        for (int k = 0; k < 3; ++k, edits /= 3) {
            const int lineLength = static_cast<int>(model.size()) - start;
            const int at = start + (order[k] == 0 ? 0 : order[k] == 1 ? lineLength / 2 : lineLength);
            field.setSelStart(at);
            field.repaint();
            switch (edits % 3) {
            case 0:
                QTest::keyClick(&field, 'a');
                break;
            case 1:
                QTest::keyClick(&field, Qt::Key_Tab, Qt::ControlModifier);
                break;
            default:
                field.Remove(std::max(at - 6, start), std::min(6, lineLength), false);
                break;
            }
            model = field.Text(); // keys follow the editor's own rules
            field.repaint();
        }
        if (!Settle(field)) Fail("the highlighter never finishes, or stops with lines pending");
        CompareLongLine(start, op);
        field.Remove(from, static_cast<int>(model.size()) - from, false);
        model.erase(static_cast<std::size_t>(from));
    }

    /// The line at `start` measured and hit-tested in the field and in a fresh one with its text.
    void CompareLongLine(int start, const FuzzOp& op) {
        Field fresh;
        fresh.setTextFont(field.TextFont());
        fresh.setTextSize(field.TextSize());
        fresh.setSyntaxDefinition(field.SyntaxDefinition());
        fresh.setText(field.Text());
        if (!Settle(fresh)) Fail("the fresh field's highlighter never finishes");
        const int index = field.lines()->getLineNumberForOffset(start, 0);
        const auto mine = field.lines()->getLine(index);
        const auto theirs = fresh.lines()->getLine(index);
        const int length = mine->length();
        for (int k = 0; k <= 8; ++k) {
            // Spread along the line, the last ones near its end, where sums are largest.
            const int at = k < 8 ? start + (length * k + op.a % 97) / 8 : start + length;
            const double x = field.XposForOffset(mine, at);
            const double expected = fresh.XposForOffset(theirs, at);
            if (x != expected)
                Fail("offset " + std::to_string(at - start) + " of a line of " + std::to_string(length) +
                     " is at x " + std::to_string(x) + ", in a fresh field at " + std::to_string(expected));
            for (const int dx : {-3, 0, 2}) {
                const int point = static_cast<int>(expected) + dx;
                const int hit = field.offsetForXPos(mine, point);
                const int freshHit = fresh.offsetForXPos(theirs, point);
                if (hit != freshHit)
                    Fail("x " + std::to_string(point) + " on a line of " + std::to_string(length) +
                         " is over " + std::to_string(hit - start) + ", in a fresh field over " +
                         std::to_string(freshHit - start));
            }
        }
    }

    /// Replace All from the find window's button, of a stretch of the text (often one that starts
    /// at the LF of a CR LF pair) by random text: every occurrence the selection can hold is
    /// replaced, once, left to right, and the window reports how many.
    void ReplaceAllFromTheFindWindow(const FuzzOp& op) {
        if (model.empty()) return;
        std::size_t from = static_cast<std::size_t>(op.a) % model.size();
        if (op.b % 3 == 0) {
            if (const std::size_t pair = model.find(U"\r\n", from); pair != std::u32string::npos)
                from = pair + 1;
        }
        const std::u32string wanted = model.substr(from, static_cast<std::size_t>(1 + op.b % 4));
        // The window acts on the field that last had the focus.
        if (ScriptEditField::CurrentFocusedField() != &field) field.setFocus();
        if (ScriptEditField::CurrentFocusedField() != &field) Fail("the field never took the focus");
        FindWindow* w = FindWindow::Instance();
        w->Show();
        if (!QTest::qWaitForWindowExposed(w)) Fail("the find window was not shown");
        if (w->ignoreCase()->Value()) QTest::mouseClick(w->ignoreCase(), Qt::LeftButton, {}, QPoint(5, 10));
        w->txtToFind()->setText(wanted);
        w->txtToReplace()->setText(op.text);
        // What the boxes hold is what the run uses.
        const std::u32string find = FindWindow::LastSearchTerm();
        const std::u32string replacement = FindWindow::LastReplaceTerm();
        QTest::mouseClick(w->btnReplaceAll(), Qt::LeftButton);
        const std::u32string result = w->results()->Text();
        w->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The terms used would pile up in the lists of every window opened later.
        FindWindow::ReleaseSharedState();
        field.activateWindow();
        field.setFocus();

        const std::u32string inserted = AsInserted(replacement);
        int count = 0;
        if (!find.empty()) {
            for (std::size_t at = SelectableOccurrence(model, find, 0); at != std::u32string::npos;
                 at = SelectableOccurrence(model, find, at + inserted.size())) {
                model.replace(at, find.size(), inserted);
                ++count;
            }
        }
        const std::u32string expected =
            count > 0 ? ToUtf32(std::to_string(count)) + U" Replaced" : U"Not Found";
        if (!find.empty() && result != expected)
            Fail("Replace All of \"" + Shown(find) + "\" says \"" + Shown(result) + "\", not \"" +
                 Shown(expected) + "\"");
    }

    /// Text with CR LF pairs put in through the field's own call, often right after a CR or before
    /// an LF of the text, so that pairs form and split at the edges of the edit.
    void InsertLineEnds(const FuzzOp& op) {
        static const std::u32string kTexts[] = {U"\r\n",     U"\n",        U"\r", U"a\r\nb",
                                                U"\r\n\r\n", U"\nWAIT(1)", U"x\r"};
        const std::u32string& text = kTexts[static_cast<std::size_t>(op.b) % std::size(kTexts)];
        std::size_t at = static_cast<std::size_t>(op.a) % (model.size() + 1);
        if ((op.b / 8) % 2 == 0) {
            // Next to a line end already there.
            if (const std::size_t end = model.find_first_of(U"\r\n", at); end != std::u32string::npos)
                at = end + (op.b / 16) % 2;
        }
        field.Insert(static_cast<int>(at), text);
        model.insert(at, text);
    }

    /// Undo all gives the loaded text, redo all the newest text again.
    void UndoAll() {
        // From the newest state the history holds, so that redoing everything comes back to it.
        for (int i = 0; field.CanRedo() && i < 100000; ++i) field.Redo();
        const std::u32string before = field.Text();
        Check(before);
        for (int i = 0; field.CanUndo() && i < 100000; ++i) field.Undo();
        if (field.Text() != loaded)
            Fail("undo all gives \"" + Shown(field.Text()) + "\", not the loaded \"" + Shown(loaded) + "\"");
        Check(loaded);
        for (int i = 0; field.CanRedo() && i < 100000; ++i) field.Redo();
        if (field.Text() != before)
            Fail("redo all gives \"" + Shown(field.Text()) + "\", not \"" + Shown(before) + "\"");
        model = before;
    }

    /// Once the highlighter is idle, every line shows what a fresh field given the same text shows.
    void Compare() {
        if (!Settle(field)) Fail("the highlighter never finishes, or stops with lines pending");
        Field fresh;
        fresh.setEnableLineFoldings(true);
        fresh.setSyntaxDefinition(field.SyntaxDefinition());
        fresh.setText(field.Text());
        if (!Settle(fresh)) Fail("the fresh field's highlighter never finishes");
        // Without a definition lines are segmented only when painted, and nothing else is
        // highlighted: there is nothing to compare.
        if (!field.SyntaxDefinition()) return;
        const auto mine = field.lines();
        const auto theirs = fresh.lines();
        const bool defined = true;
        for (int i = 0; i < mine->Count(); ++i) {
            const std::string a = Describe(*mine->getLine(i), defined);
            const std::string b = Describe(*theirs->getLine(i), defined);
            if (a != b)
                Fail("line " + std::to_string(i) + " of \"" + Shown(field.Text()) + "\" shows " + a +
                     ", a fresh field " + b);
        }
        // Lines keep only where their highlight started and make their segments again when
        // asked: what they make must be what one walk of the whole text from the top makes.
        HighlightContext::Ptr open;
        const auto definition = field.SyntaxDefinition();
        for (int i = 0; i < mine->Count(); ++i) {
            const auto line = mine->getLine(i);
            const DocumentLine walked = WalkDocumentLine(
                *definition, field.TextStorage()->getText(line->offset(), line->length()), open);
            const std::string a = DescribeRuns(line->Segments());
            const std::string b = DescribeRuns(walked.segments);
            if (a != b || line->StartContext != open)
                Fail("line " + std::to_string(i) + " of \"" + Shown(field.Text()) + "\" shows " + a +
                     ", the walk from the top makes " + b);
            open = walked.open;
        }
        if (!Unhandled().empty()) Fail("exception reached the application: " + Unhandled().front());
    }

    /// The op, the pending ranges and every line's highlight, for finding out what a case shows.
    void Trace(const FuzzOp& op) {
        std::fprintf(stderr, "op %d %d %d \"%s\" pending %d running %d\n", op.kind % kKinds, op.a, op.b,
                     Shown(op.text).c_str(), field.modifiedLines()->RangeCount(),
                     field.highlighter()->State() != Thread::kStateNotRunning);
        const auto table = field.lines();
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            std::fprintf(stderr, "  %2d%s \"%s\" %s\n", i, field.modifiedLines()->containsLine(i) ? "*" : " ",
                         Shown(model.substr(static_cast<std::size_t>(line->offset()),
                                            static_cast<std::size_t>(line->length())))
                             .c_str(),
                         Describe(*line, field.SyntaxDefinition() != nullptr).c_str());
        }
    }

    std::u32string model = U"MOVE(1)\r/* a\rb */\r{\r:L1\r}\rJUMP(L1)";
    std::u32string loaded = model;
    Field field;
    Reference reference;

private:
    void Check(const std::u32string& expected) {
        model = expected;
        Check(-1);
    }
};

} // namespace

void ReportUnhandled(const std::string& what) {
    Unhandled().push_back(what);
}

FuzzCase Generate(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    FuzzCase c;
    c.target = "field";
    c.seed = seed;
    c.slice = kSlices[random() % (sizeof(kSlices) / sizeof(kSlices[0]))];
    // Weights: keys and edits most, then what moves the caret and the view, then the rest. The
    // last four make shapes random edits seldom make.
    static const std::pair<int, int> kWeights[] = {
        {kKey, 30},       {kInsert, 10},    {kRemove, 8},         {kReplace, 6},  {kSelect, 6},
        {kUndo, 5},       {kRedo, 3},       {kToggleFold, 5},     {kFoldAll, 1},  {kUnfoldAll, 1},
        {kDefinition, 1}, {kClick, 5},      {kCopy, 2},           {kCut, 2},      {kPaste, 3},
        {kFind, 2},       {kReindent, 2},   {kPump, 8},           {kRepaint, 3},  {kSetText, 1},
        {kUndoAll, 1},    {kCompare, 2},    {kMovedAtYield, 3},   {kFoldOpen, 2}, {kEmptyLast, 2},
        {kLongLine, 1},   {kReplaceAll, 2}, {kInsertLineEnds, 2},
    };
    int total = 0;
    for (const auto& [kind, weight] : kWeights) total += weight;
    // Sessions start with the shipped definition, so that cases found before replay as they
    // were; new ones go on with blocks and comments that run over lines.
    c.ops.push_back({kDefinition, 2, 0, {}});
    for (int i = 0; i < count; ++i) {
        FuzzOp op;
        int roll = static_cast<int>(random() % static_cast<std::uint64_t>(total));
        for (const auto& [kind, weight] : kWeights) {
            if (roll < weight) {
                op.kind = kind;
                break;
            }
            roll -= weight;
        }
        op.a = static_cast<int>(random() % 100000);
        op.b = static_cast<int>(random() % 100000);
        if (op.kind == kInsert || op.kind == kReplace || op.kind == kPaste) op.text = RandomText(random, 3);
        if (op.kind == kSetText) op.text = RandomText(random, 30);
        c.ops.push_back(std::move(op));
    }
    // Every case ends with the checks that need the highlighter at rest.
    c.ops.push_back({kUndoAll, 0, 0, {}});
    c.ops.push_back({kCompare, 0, 0, {}});
    return c;
}

long long Run(const FuzzCase& c) {
    Session session(c.slice);
    session.Check(-1);
    return RunSteps(session, c, kKinds, 2000);
}

} // namespace FieldFuzz
