// ScriptEditFieldCompletion.cpp — word completion: the grey hint after the caret at a line end,
// its acceptance, the completion popup (made through the installed factory, since its window
// lives above the field's library) and the field's side of the popup's messages.
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/ScriptEditFieldLink.h"
#include "editfield/core/SuggestionPopup.h"
#include "highlight/AutocompleteOptions.h"
#include "highlight/CommonPrefix.h"
#include "text/GapBuffer.h"
#include "text/MessageCenter.h"

#include <algorithm>

namespace {
/// The hint's mark for "there is more than one way to go on".
constexpr char32_t kEllipsis = U'\u2026';
} // namespace

void ScriptEditField::AutocompleteEOL() {
    (void)fetchAutocompleteOptions();
    const auto opts = CurrentAutocompleteOptions();
    if (!opts || opts->Options.empty()) return;
    const String& component = opts->CurrentPathComponent;
    if (opts->Options.size() >= 2) {
        const String& common = opts->LongestCommonPrefix;
        OptionForTrailingSuggestion = common;
        const std::size_t n = common.size() > component.size() ? common.size() - component.size() : 0;
        trailingSuggestion = common.substr(common.size() - n) + kEllipsis;
    } else {
        const String& option = opts->Options.front();
        OptionForTrailingSuggestion = option;
        const auto k = static_cast<std::size_t>(std::max(LongestCommonPrefixIndex(option, component), 0));
        trailingSuggestion = option.substr(std::min(k, option.size()));
    }
    int x = 0;
    int y = 0;
    XYAtCharPos(CaretPos(), CaretLine(), x, y);
    AutocompleteSuggestionInsertionX = x;
}

void ScriptEditField::AutocompleteManual() {
    if (CurrentWord()->length() <= 0) return;
    if (!trailingSuggestion.empty() && trailingSuggestion != String(1, kEllipsis)) {
        AutocompleteOptionSelected(OptionForTrailingSuggestion);
        return;
    }
    (void)fetchAutocompleteOptions();
    const auto opts = CurrentAutocompleteOptions();
    if (!opts || opts->Options.empty()) return;

    int x = 0;
    int y = 0;
    XYAtCharPos(CaretPos(), CaretLine(), x, y);
    int fieldX = 0;
    int fieldY = 0;
    getFieldXY(fieldX, fieldY);
    x += fieldX;
    y += fieldY;
    if (events.ShouldDisplaySuggestionWindowAtPos) {
        int movedX = x;
        int movedY = y;
        if (events.ShouldDisplaySuggestionWindowAtPos(movedX, movedY)) {
            x = movedX;
            y = movedY;
        }
    }

    const auto popup = SuggestionPopup::New();
    if (!popup) return;       // no popup installed: completion does not act
    forgetSuggestionWindow(); // a popup that never opened is let go before the next one
    currentSuggestionWindow = popup;
    MessageCenter::registerForMessage(mLink, popup->AsMessageObject());
    popup->show(x, y);
    if (popup->IsOpen()) {
        mCompletionActed = true;
    } else if (currentSuggestionWindow == popup) {
        // It found nothing to list, stays hidden and will never send its closing message.
        forgetSuggestionWindow();
    }
}

void ScriptEditField::AutocompleteOptionSelected(const String& option) {
    mCompletionActed = true;
    if (!option.empty()) {
        if (SelLength() < 1) {
            // The component being completed is the part of the word at the caret after its last
            // ".", whichever side of the caret it lies on; nothing outside the word is touched.
            const auto word = CurrentWord();
            const String wordText = TextStorage()->getText(word->offset(), word->length());
            const auto dot = wordText.rfind(U'.');
            const int start = word->offset() + (dot == String::npos ? 0 : static_cast<int>(dot) + 1);
            const int end = word->offset() + word->length();
            const String typed = TextStorage()->getText(start, end - start);
            if (AutocompleteAppliesStandardCase) {
                Replace(start, end - start, option, -1);
            } else {
                // Only the missing characters are added; the typed ones keep their case.
                const auto k = std::min<std::size_t>(
                    static_cast<std::size_t>(std::max(LongestCommonPrefixIndex(option, typed), 0)),
                    std::min(typed.size(), option.size()));
                const String rest = option.substr(k);
                const int kept = start + static_cast<int>(k);
                if (rest.empty() && kept == end) {
                    changeSelection(end, 0, false);
                } else {
                    CurrentEventID = 0; // an undo step of its own, as a replaced selection is
                    Replace(kept, end - kept, rest, -1);
                }
            }
        } else {
            setSelText(option);
        }
    }
    forgetSuggestionWindow();
    if (AutoIndentNewLines) reindentCaretLineIfBlockEnd();
    setFocus(Qt::OtherFocusReason);
    Redraw(false);
}

void ScriptEditField::AutocompleteCancelled(bool takeFocus) {
    if (takeFocus) setFocus(Qt::OtherFocusReason);
    forgetSuggestionWindow();
}

std::shared_ptr<AutocompleteOptions> ScriptEditField::CurrentAutocompleteOptions() {
    return mCurrentAutocompleteOptions;
}

void ScriptEditField::forgetSuggestionWindow() {
    if (!currentSuggestionWindow) return;
    MessageCenter::unregisterForMessage(mLink, currentSuggestionWindow->AsMessageObject());
    currentSuggestionWindow.reset();
}
