// CompletionTest.cpp — word completion in a shown field driven by real key events: the grey hint
// at a line end and its acceptance, Tab where completion has nothing to do, and the field's side
// of the popup's messages, with a stand-in popup that talks to the field as the real one does.
#include "KeyFixture.h"

#include "editfield/core/SuggestionPopup.h"
#include "highlight/AutocompleteOptions.h"
#include "highlight/HighlightDefinition.h"
#include "highlight/PaTrie.h"
#include "text/Message.h"

#include <QPoint>

namespace {

/// A popup that asks for the options when shown, opens when it got any, and sends what a test
/// tells it to.
class StandInPopup : public SuggestionPopup {
public:
    // Records the point it was shown at, then asks the field for options through a message. It
    // counts as open only when an answer came back and refuse is unset.
    void show(int x, int y) override {
        shownAt = QPoint(x, y);
        options = RequestOptions();
        open = !refuse && options != nullptr;
    }
    [[nodiscard]] bool IsOpen() const override { return open; }

    // Reads slot 3 of the same request message right after it is sent, so it relies on the field
    // answering during sendMessage. A null pointer from InfoAs gives nil, as once the field stops
    // listening to this popup.
    std::shared_ptr<AutocompleteOptions> RequestOptions() {
        const auto request = Send(kSuggestionOptionsRequest);
        const auto* answer = request->InfoAs<std::shared_ptr<AutocompleteOptions>>(3);
        return answer ? *answer : nullptr;
    }
    // The popup is given as both parties of the message. Slot 1 always carries the code, and slot
    // 2 is added only when an argument was given.
    std::shared_ptr<Message> Send(SuggestionMessageCode code, std::any argument = {}) {
        auto message = std::make_shared<Message>(AsMessageObject(), AsMessageObject());
        message->addInfo(1, code);
        if (argument.has_value()) message->addInfo(2, std::move(argument));
        MessageCenter::sendMessage(message);
        return message;
    }
    // Each of these three sends one code with its argument: the chosen word, whether focus goes
    // back to the field, or the key typed.
    void Submit(const String& option) { Send(kSuggestionSubmitted, option); }
    void Cancel(bool refocus) { Send(kSuggestionCancelled, refocus); }
    void Type(const String& key) { Send(kSuggestionKeyTyped, key); }

    // Stays empty until show is called; it is then the global point the field asked for.
    std::optional<QPoint> shownAt;
    std::shared_ptr<AutocompleteOptions> options;
    bool open = false;
    bool refuse = false; /// stays hidden whatever the answer
};

// Builds the word list the container answers from, turns completion on and makes every popup
// through a factory that keeps it for the test to inspect.
class Completion : public KeyTest {
protected:
    void SetUp() override {
        KeyTest::SetUp();
        // With these words "MO" reaches three words and "JUM" reaches two, which the cases below
        // rely on for the ellipsis hint.
        for (const char32_t* word : {U"MOVE", U"MOTORSPEED", U"MOTIONCALL", U"JUMP", U"JUMPIF", U"WAIT"})
            words->addKey(word, {});
        field->EnableAutocomplete = true;
        // Records each prefix asked, so a test can check which prefixes reached the container at
        // all.
        field->events.AutocompleteOptionsForPrefix = [this](const String& prefix) {
            asked.push_back(ToUtf8(prefix));
            auto options = std::make_shared<AutocompleteOptions>();
            String common;
            // A member after a dot is looked up alone, as a container with member lists would.
            const auto dot = prefix.rfind(U'.');
            // For "arm.MO" only "MO" is looked up; wordsForPrefix fills common alongside the
            // options.
            options->Options =
                words->wordsForPrefix(dot == String::npos ? prefix : prefix.substr(dot + 1), common);
            options->LongestCommonPrefix = common;
            return options;
        };
        // Only a Tab that has options behind it triggers completion; every other key is left to
        // the field.
        field->events.ShouldTriggerAutocomplete = [](const String& key, bool hasOptions) {
            return key == U"\t" && hasOptions;
        };
        // Keeps every popup made, so Popup() is always the latest one.
        SuggestionPopup::setFactory([this] {
            auto popup = std::make_shared<StandInPopup>();
            popups.push_back(popup);
            return popup;
        });
    }
    // The factory captures this fixture, so it is cleared before the fixture goes away.
    void TearDown() override {
        SuggestionPopup::setFactory(nullptr);
        KeyTest::TearDown();
    }

    [[nodiscard]] std::string Hint() const { return ToUtf8(field->trailingSuggestion); }
    // Needs at least one popup made since SetUp.
    [[nodiscard]] StandInPopup& Popup() const { return *popups.back(); }
    // One while the field listens to the popup, zero once it has let go of it.
    [[nodiscard]] int Registered(StandInPopup& popup) const {
        return MessageCenter::ReceiverCount(popup.AsMessageObject());
    }
    /// Opens the popup with Tab at the caret; fails the test when none opened.
    void OpenPopup() {
        // Counting before the Tab keeps a popup left over from an earlier open from passing the
        // check.
        const std::size_t before = popups.size();
        Key(Qt::Key_Tab);
        ASSERT_EQ(popups.size(), before + 1) << "no popup opened";
        ASSERT_TRUE(Popup().IsOpen());
    }

    std::shared_ptr<PaTrie> words = std::make_shared<PaTrie>();
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<StandInPopup>> popups;
};

TEST_F(Completion, TheHintAtALineEndAndTabTakesIt) {
    struct Case {
        const char* typed;
        bool standardCase;
        const char* hint;
        const char* afterTab;
        const char* hintAfterTab;
    };
    // "JUM" shows "P…" because JUMP and JUMPIF share "JUMP"; after Tab the "…" stays because
    // JUMPIF still lies ahead. With standard case off, only the missing "E" is added, and the
    // typed "mov" keeps its case.
    const Case cases[] = {
        {"MOV", true, "E", "MOVE", ""},
        {"mov", true, "E", "MOVE", ""},
        {"mov", false, "E", "movE", ""},
        {"MOTO", true, "RSPEED", "MOTORSPEED", ""},
        {"JUM", true, "P\u2026", "JUMP", "\u2026"}, // JUMP and JUMPIF share "JUMP"
        {"mo", true, "\u2026", "mo", "\u2026"},     // several ways on: the popup opens instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The flag outlives each case, so it is set every time; Load resets the text and caret.
        field->AutocompleteAppliesStandardCase = c.standardCase;
        Load(U"");
        Type(c.typed);
        EXPECT_EQ(Hint(), c.hint);
        int x = 0;
        int y = 0;
        field->XYAtCharPos(field->CaretPos(), field->CaretLine(), x, y);
        // The hint starts at the caret's x.
        EXPECT_EQ(field->AutocompleteSuggestionInsertionX, x); // drawn from the caret on
        Key(Qt::Key_Tab);
        EXPECT_EQ(Text(), c.afterTab);
        EXPECT_EQ(field->CaretPos(), static_cast<int>(field->Text().size()));
        EXPECT_EQ(Hint(), c.hintAfterTab);
    }
    // Of the six cases only "mo" opens a popup.
    EXPECT_EQ(popups.size(), 1U);
}

// The typing and the hint's insertion come back out with a single Undo.
TEST_F(Completion, ATakenHintIsOneUndoStepWithTheTyping) {
    Load(U"");
    Type("MOV");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Text(), "MOVE");
    field->Undo();
    EXPECT_EQ(Text(), "");
}

TEST_F(Completion, WithoutAWordOrOptionsThereIsNoHintAndTabTypesATab) {
    struct Case {
        const char32_t* text;
        int caret;
        const char* afterTab;
    };
    const Case cases[] = {
        {U"XYZ", 3, "XYZ\t"},           // no word of the list
        {U".", 1, ".\t"},               // a word of "." alone
        {U"MOVE MOV", 5, "MOVE \tMOV"}, // at the start of a word
        {U"MOV ", 4, "MOV \t"},         // after a blank
        {U"", 0, "\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        Load(c.text, c.caret);
        EXPECT_EQ(Hint(), "");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Text(), c.afterTab);
    }
    EXPECT_TRUE(popups.empty());
    // Only "XYZ" had a word before the caret. The other cases never reached the container.
    for (const std::string& prefix : asked) EXPECT_EQ(prefix, "XYZ"); // nothing else was asked
}

TEST_F(Completion, CtrlTabAndAltTabTypeATabWhereTabWouldComplete) {
    struct Case {
        const char* typed;
        Qt::KeyboardModifiers modifiers;
    };
    // After MOVE Tab would open the list with MOVE; after MOV it would take the hint.
    const Case cases[] = {
        {"MOVE", Qt::ControlModifier},
        {"MOVE", Qt::AltModifier},
        {"MOV", Qt::ControlModifier},
        {"MOV", Qt::AltModifier},
        {"MO", Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.modifiers.toInt()));
        Load(U"WAIT(1)\r", 8);
        Type(c.typed);
        // Qt delivers Tab with Shift held as Key_Backtab, so that case sends Backtab.
        Key(c.modifiers.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(Text(), "WAIT(1)\r" + std::string(c.typed) + "\t");
        EXPECT_EQ(field->CaretPos(), static_cast<int>(field->Text().size()));
        EXPECT_TRUE(popups.empty()) << "a completion list opened";
    }
    // The same typing with plain Tab does open a list, so the cases above typed a Tab only because
    // of their modifiers.
    Load(U"");
    Type("MOVE");
    OpenPopup(); // where plain Tab completes
    EXPECT_EQ(Text(), "MOVE");
}

// The hint shows only while the caret is at the line's end.
TEST_F(Completion, MovingAwayFromTheLineEndTakesTheHintAwayAndBackBringsIt) {
    Load(U"");
    Type("MOTO");
    ASSERT_EQ(Hint(), "RSPEED");
    Key(Qt::Key_Left);
    EXPECT_EQ(Hint(), "");
    Key(Qt::Key_Right);
    EXPECT_EQ(Hint(), "RSPEED");
}

TEST_F(Completion, ADottedWordIsCompletedAfterItsLastDot) {
    // LongestCommonPrefix is "speed" for every prefix, but options come only for "arm.sp".
    field->events.AutocompleteOptionsForPrefix = [this](const String& prefix) {
        asked.push_back(ToUtf8(prefix));
        auto options = std::make_shared<AutocompleteOptions>();
        if (prefix.starts_with(U"arm.sp")) options->Options = {U"speed"};
        options->LongestCommonPrefix = U"speed";
        return options;
    };
    Load(U"");
    Type("arm.sp");
    EXPECT_EQ(asked.back(), "arm.sp");
    // "speed" minus the "sp" after the last dot.
    EXPECT_EQ(Hint(), "eed");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(), "arm.speed");
}

TEST_F(Completion, TabWithSeveralWaysOnOpensThePopupAtTheCaret) {
    Load(U"");
    Type("MO");
    ASSERT_EQ(Hint(), "\u2026");
    OpenPopup();
    EXPECT_EQ(Text(), "MO"); // neither the ellipsis nor the Tab went into the text
    int x = 0;
    int y = 0;
    field->XYAtCharPos(field->CaretPos(), field->CaretLine(), x, y);
    // The caret's point in field coordinates, mapped to global.
    EXPECT_EQ(Popup().shownAt, field->mapToGlobal(QPoint(x, y)));
    ASSERT_NE(Popup().options, nullptr);
    EXPECT_EQ(Popup().options->Options, (std::vector<String>{U"MOTIONCALL", U"MOTORSPEED", U"MOVE"}));
    // The field listens to exactly this popup while it is open.
    EXPECT_EQ(Registered(Popup()), 1);
}

TEST_F(Completion, TheContainerMayMoveThePopupButAFalseAnswerKeepsTheCaretsPoint) {
    Load(U"MO", 2);
    // A true answer places the popup at the point the handler wrote.
    field->events.ShouldDisplaySuggestionWindowAtPos = [](int& x, int& y) {
        x = 7;
        y = 9;
        return true;
    };
    OpenPopup();
    EXPECT_EQ(Popup().shownAt, QPoint(7, 9));
    // Closing the first popup lets the next Tab open a new one.
    Popup().Cancel(true);

    // A false answer leaves the caret's point, even though the handler wrote into x and y.
    field->events.ShouldDisplaySuggestionWindowAtPos = [](int& x, int& y) {
        x = 7;
        y = 9;
        return false;
    };
    OpenPopup();
    int x = 0;
    int y = 0;
    field->XYAtCharPos(field->CaretPos(), field->CaretLine(), x, y);
    EXPECT_EQ(Popup().shownAt, field->mapToGlobal(QPoint(x, y)));
}

TEST_F(Completion, AChosenWordIsInsertedOnceAndTheFieldLetsGoOfThePopup) {
    Load(U"MO", 2);
    OpenPopup();
    StandInPopup& popup = Popup();
    popup.Submit(U"MOTORSPEED");
    EXPECT_EQ(Text(), "MOTORSPEED");
    EXPECT_EQ(field->CaretPos(), 10);
    // After a choice the field drops the popup, stops listening to it and takes focus back.
    EXPECT_EQ(field->currentSuggestionWindow, nullptr);
    EXPECT_EQ(Registered(popup), 0);
    EXPECT_EQ(QApplication::focusWidget(), field.get());

    // A popup that is gone is not heard any more.
    popup.Submit(U"MOVE");
    popup.Type(U"x");
    popup.Cancel(true);
    // No one answers the request any more, so slot 3 stays unfilled.
    EXPECT_EQ(popup.RequestOptions(), nullptr);
    EXPECT_EQ(Text(), "MOTORSPEED");
}

TEST_F(Completion, AnEmptyChoiceChangesNoTextAndACancelKeepsIt) {
    Load(U"MO", 2);
    OpenPopup();
    // An empty choice closes the popup like a cancel does.
    Popup().Submit(U"");
    EXPECT_EQ(Text(), "MO");
    EXPECT_EQ(field->currentSuggestionWindow, nullptr);

    OpenPopup();
    Popup().Cancel(false);
    EXPECT_EQ(Text(), "MO");
    EXPECT_EQ(field->currentSuggestionWindow, nullptr);
    EXPECT_EQ(Registered(Popup()), 0);
}

TEST_F(Completion, KeysTypedInThePopupGoIntoTheTextAndRefreshTheOptions) {
    Load(U"");
    Type("MO");
    OpenPopup();
    // The key goes in at the caret, and the next request sees the longer prefix "MOT".
    Popup().Type(U"T");
    EXPECT_EQ(Text(), "MOT");
    const auto options = Popup().RequestOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->Options, (std::vector<String>{U"MOTIONCALL", U"MOTORSPEED"}));
    Popup().Submit(U"MOTIONCALL");
    EXPECT_EQ(Text(), "MOTIONCALL");
}

TEST_F(Completion, AWordInsideAWordReplacesThatWordAndNothingOutsideIt) {
    struct Case {
        const char32_t* text;
        int caret;
        bool standardCase;
        const char32_t* typedInPopup;
        const char32_t* chosen;
        const char* expected;
        int caretAfter;
    };
    const Case cases[] = {
        {U"MOV X", 2, true, U"", U"MOVE", "MOVE X", 4},                  // the part after the caret too
        {U"mov X", 2, false, U"", U"MOVE", "movE X", 4},                 // only the missing characters
        {U"MO X", 1, true, U"", U"MOVE", "MOVE X", 4},                   // never before the text's start
        {U"X MO Y", 4, true, U"T", U"MOTORSPEED", "X MOTORSPEED Y", 12}, // options of before the key
        {U"arm.MO Y", 6, true, U"", U"MOVE", "arm.MOVE Y", 8},           // only after the last dot
    };
    // For "X MO Y" with caret 4, the typed "T" makes "X MOT Y". The whole word is then replaced,
    // leaving the caret at 2 + 10 = 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        field->AutocompleteAppliesStandardCase = c.standardCase;
        Load(c.text, c.caret);
        OpenPopup();
        if (*c.typedInPopup) Popup().Type(c.typedInPopup);
        Popup().Submit(c.chosen);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(field->CaretPos(), c.caretAfter);
    }
}

TEST_F(Completion, AChosenWordReplacesTheSelection) {
    Load(U"MO abc", 2);
    OpenPopup();
    // The selection is made after opening, and it alone is replaced; "MO" stays.
    field->setSelStart(3);
    field->setSelLength(3);
    Popup().Submit(U"WAIT");
    EXPECT_EQ(Text(), "MO WAIT");
}

TEST_F(Completion, WhereNoPopupOpensTheTabIsTyped) {
    Load(U"MO", 2);
    SuggestionPopup::setFactory([this] {
        popups.push_back(std::make_shared<StandInPopup>());
        // The popup still asks for options when shown, but it reports itself closed.
        popups.back()->refuse = true; // as a popup that finds nothing to list
        return popups.back();
    });
    Key(Qt::Key_Tab);
    ASSERT_EQ(popups.size(), 1U);
    // A popup that did not open is not listened to, and the Tab goes into the text.
    EXPECT_EQ(Registered(Popup()), 0);
    EXPECT_EQ(field->currentSuggestionWindow, nullptr);
    EXPECT_EQ(Text(), "MO\t");

    SuggestionPopup::setFactory(nullptr); // no popup installed at all
    Load(U"MO", 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(), "MO\t");
}

TEST_F(Completion, AWordThatClosesABlockPutsItsLineBackToTheOpeningLine) {
    auto definition = std::make_shared<HighlightDefinition>();
    // BEGIN at a line's end opens a block indented one step, and a line starting with ENDBLOCK
    // closes it.
    ASSERT_TRUE(definition->loadFromXml(
        U"<highlightDefinition version=\"1.2\"><name>t</name><blockStartMarker indent=\"1\">BEGIN\\s*$"
        U"</blockStartMarker><blockEndMarker>^\\s*ENDBLOCK</blockEndMarker>"
        U"<contexts defaultColor=\"#0\" caseSensitive=\"no\"/></highlightDefinition>"));
    words->addKey(U"ENDBLOCK", {});
    field->setSyntaxDefinition(definition);
    Load(U"\tBEGIN", 6);
    field->HighlightAll(definition);
    // Return after "\tBEGIN" indents the new line by one more tab, giving "\t\t".
    Key(Qt::Key_Return);
    Type("ENDB");
    ASSERT_EQ(field->Text(), U"\tBEGIN\r\t\tENDB");
    field->HighlightAll(definition); // as the background pass has done by the time Tab comes
    ASSERT_EQ(Hint(), "LOCK");
    Key(Qt::Key_Tab);
    // Completing to ENDBLOCK brings the line back to the opening line's single tab.
    EXPECT_EQ(field->Text(), U"\tBEGIN\r\tENDBLOCK");
    EXPECT_EQ(field->CaretPos(), field->TextLength());
}

} // namespace
