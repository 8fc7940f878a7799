// ScriptEditFieldKeys.cpp — every key that reaches the field: Qt's key and input-method events
// mapped to the field's keys, the container's chance to consume a key, and the dispatch that
// deletes, moves the caret, scrolls, or types (with bracket pairs and indentation), keeping typed
// and deleted runs together as one undo group. Also the word at the caret and the fetch of its
// completion options, which the typed keys ask for before they insert.
#include "editfield/core/CaretBlinker.h"
#include "editfield/core/FieldKeys.h"
#include "editfield/core/ScriptEditField.h"
#include "highlight/AutocompleteOptions.h"
#include "highlight/HighlightDefinition.h"
#include "highlight/LineHighlighter.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/QtString.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRect>
#include <QVariant>

#include <climits>

namespace {

/// A typing or deleting run is one undo group for at most this long after its first key.
constexpr std::int64_t kRunTicks = 180;

const StringView kOpeningBrackets = U"([{";
const StringView kClosingBrackets = U")]}";

/// Clears IgnoreRepaint however the key's handling ends, so an exception cannot leave the field
/// unable to paint.
class RepaintSuspension {
public:
    explicit RepaintSuspension(ScriptEditField& field) : mField(field) { mField.setIgnoreRepaint(true); }
    // Resuming tells the container what the key changed, and its handlers may raise.
    ~RepaintSuspension() noexcept(false) { mField.setIgnoreRepaint(false); }
    RepaintSuspension(const RepaintSuspension&) = delete;
    RepaintSuspension& operator=(const RepaintSuspension&) = delete;

private:
    ScriptEditField& mField;
};

int gLastEventID = 0;

} // namespace

int ScriptEditField::NewEventID() noexcept {
    // Ids are counted rather than taken from the clock: two runs that begin within one tick
    // would otherwise share an id, and one Undo would take back both.
    if (gLastEventID == INT_MAX) gLastEventID = 0;
    return ++gLastEventID;
}

// ---------------------------------------------------------------------------------------------
// From Qt

void ScriptEditField::keyPressEvent(QKeyEvent* event) {
    const String key = FieldKeys::FromQt(event->key(), event->modifiers(), event->text());
    if (key.empty() || !Event_KeyDown(key)) {
        event->ignore(); // a command key or a key the field has no use for goes on to the window
        return;
    }
    event->accept();
}

void ScriptEditField::inputMethodEvent(QInputMethodEvent* event) {
    const String committed = FromQString(event->commitString());
    // A composition in progress is the input method's own to show; the field takes the result.
    if (!committed.empty()) Event_KeyDown(committed);
    event->accept();
}

QVariant ScriptEditField::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // The candidate window opens next to the caret. The point look-up only measures, but it is
        // not const because it makes the line table on first use.
        auto* self = const_cast<ScriptEditField*>(this);
        int x = 0;
        int y = 0;
        self->XYAtCharPos(self->CaretPos(), x, y);
        const int height = self->TextHeight();
        return QRect(x, y - height, 1, height);
    }
    default:
        return QWidget::inputMethodQuery(query);
    }
}

bool ScriptEditField::focusNextPrevChild(bool next) {
    return !mAcceptTabs && QWidget::focusNextPrevChild(next);
}

// ---------------------------------------------------------------------------------------------
// The field's keys

bool ScriptEditField::Event_KeyDown(const String& key) {
    if (events.KeyDown && events.KeyDown(key)) {
        Redraw(false);
        return true;
    }
    if (caretBlinker) caretBlinker->Reset();
    const std::int64_t started = Microseconds();
    const bool handled = HandleKeyDown(key);
    keyDownTime = static_cast<double>(Microseconds() - started);
    return handled;
}

bool ScriptEditField::HandleKeyDown(const String& key) {
    if (key.empty()) return false;
    {
        RepaintSuspension suspended(*this);
        const char32_t code = key[0];
        const auto startRun = [this](bool typingRun) {
            const std::int64_t now = Ticks();
            if (typing != typingRun || CurrentEventID == 0 || typingRunStartTicks + kRunTicks < now) {
                CurrentEventID = NewEventID();
                typingRunStartTicks = now;
            }
            typing = typingRun;
        };

        switch (code) {
        case FieldKeys::kBackspace:
        case FieldKeys::kDelete:
            startRun(false);
            DeleteChars(code == FieldKeys::kDelete);
            updateDesiredColumn(-1);
            break;
        case FieldKeys::kHome:
            ScrollHome();
            break;
        case FieldKeys::kEnd:
            ScrollEnd();
            break;
        case FieldKeys::kPageUp:
            PageUp();
            break;
        case FieldKeys::kPageDown:
            PageDown();
            break;
        case FieldKeys::kLeft:
            CurrentEventID = 0;
            moveCaretLeft();
            break;
        case FieldKeys::kRight:
            CurrentEventID = 0;
            moveCaretRight();
            break;
        case FieldKeys::kUp:
            CurrentEventID = 0;
            moveCaretUp();
            break;
        case FieldKeys::kDown:
            CurrentEventID = 0;
            moveCaretDown();
            break;
        default: {
            // Option+Tab types a tab where Tab would complete; the window manager keeps Alt+Tab
            // for itself, so Command+Tab does the same.
            const bool tabOnly = code == FieldKeys::kTab && (Keyboard::OptionKey() || Keyboard::OSKey());
            bool triggered = false;
            if (!tabOnly && EnableAutocomplete && events.ShouldTriggerAutocomplete) {
                const bool hasOptions = fetchAutocompleteOptions();
                triggered = events.ShouldTriggerAutocomplete(key, hasOptions);
            }
            if (triggered) {
                mCompletionActed = false;
                AutocompleteManual();
                // Where completion finds nothing to do the key is typed after all, so that a
                // Tab is never swallowed.
                if (mCompletionActed) break;
            }
            // Menu shortcuts and other command keys belong to the framework; nothing is repainted.
            if (Keyboard::ControlKey() || (Keyboard::OSKey() && !tabOnly) ||
                code == FieldKeys::kFunctionKey || code == FieldKeys::kEscape) {
                return false;
            }
            startRun(true);
            if (SelLength() < 1) {
                String text = key;
                bool paired = false;
                if (AutoCloseBrackets && key.size() == 1) {
                    if (const auto i = kOpeningBrackets.find(key[0]); i != StringView::npos) {
                        text += kClosingBrackets[i];
                        paired = true;
                    }
                }
                Insert(SelStart(), text);
                if (paired && !ReadOnly()) setCaretPos(CaretPos() - 1);
            } else {
                Replace(SelStart(), SelLength(), key, -1);
            }
            if (AutoIndentNewLines) {
                if (key.size() == 1 && (code == FieldKeys::kReturn || code == FieldKeys::kEnter)) {
                    const int n = LineNumAtCharPos(CaretPos());
                    if (IndentNewLine(n, lines()->getLine(n), true) > 0) InvalidateLine(n);
                } else {
                    reindentCaretLineIfBlockEnd();
                }
            }
            updateDesiredColumn(-1);
            break;
        }
        }
        if (MouseOverBlock) CreateMouseOverBlockHighlight(CaretLine());
    }
    Redraw(false);
    return true;
}

void ScriptEditField::reindentCaretLineIfBlockEnd() {
    const auto line = lines()->getLine(CaretLine());
    if (!line) return;
    // The last edit may have just completed the block end; the line's flag is brought up to date
    // first rather than waiting for the background pass.
    if (!line->isBlockEnd && SyntaxDefinition() && SyntaxDefinition()->isBlockEnd(GetLine(CaretLine()))) {
        highlighter()->HighlightLine(CaretLine(), nullptr);
    }
    if (line->isBlockEnd && IndentBlockEndLine(CaretLine(), true) > 0) InvalidateLine(CaretLine());
}

void ScriptEditField::DeleteChars(bool forward) {
    // A placeholder goes as a whole: Backspace right after one, Delete right before one.
    if (const auto L = lines()->getLine(CaretLine()); L && L->HasPlaceholders()) {
        if (const auto P = L->PlaceholderForOffset(forward ? CaretPos() + 1 : CaretPos() - 1)) {
            changeSelection(L->offset() + P->offset(), P->length(), false);
        }
    }
    if (SelLength() >= 1) {
        Replace(SelStart(), SelLength(), String(), -1);
        return;
    }
    const bool option = Keyboard::OptionKey();
    if (forward) {
        if (CaretPos() < TextStorage()->Length()) {
            const int n = option ? nextNonAlpha(CaretPos()) - CaretPos() : 1;
            Remove(SelStart(), n, false);
        }
        return;
    }
    if (option) {
        const int m = previousNonAlpha(CaretPos());
        Remove(SelStart() - (CaretPos() - m), CaretPos() - m, true);
    } else {
        Remove(SelStart() - 1, 1, true);
    }
}

// ---------------------------------------------------------------------------------------------
// The word at the caret and its completion options

std::shared_ptr<TextSegment> ScriptEditField::CurrentWord() {
    const int start = previousCharInSet(CaretPos() + 1, U"[^\\w\\.]");
    const int end = nextCharInSet(CaretPos() - 1, U"[^\\w\\.]");
    return std::make_shared<TextSegment>(start, end - start);
}

bool ScriptEditField::fetchAutocompleteOptions() {
    mCurrentAutocompleteOptions.reset();
    const auto word = CurrentWord();
    if (word->length() <= 0 || CaretPos() == word->offset()) return false;
    const String prefix = TextStorage()->getText(word->offset(), word->length());
    if (prefix.empty() || prefix == U".") return false;
    if (events.AutocompleteOptionsForPrefix)
        mCurrentAutocompleteOptions = events.AutocompleteOptionsForPrefix(prefix);
    if (!mCurrentAutocompleteOptions || mCurrentAutocompleteOptions->Options.empty()) return false;
    mCurrentAutocompleteOptions->Prefix = prefix;
    const auto dot = prefix.rfind(U'.');
    mCurrentAutocompleteOptions->CurrentPathComponent = dot == String::npos ? prefix : prefix.substr(dot + 1);
    return true;
}
