// KeyboardInputTest.cpp — typing into a shown field with Qt's key events: what is inserted and
// deleted, which keys are left to the window, what the container may take, and how typed and
// deleted runs are grouped for undo on a stopped clock.
#include "BlockDefinition.h"
#include "KeyFixture.h"

#include "editfield/core/FieldKeys.h"
#include "highlight/AutocompleteOptions.h"

#include <QInputMethodEvent>

namespace {

// The names follow the Mac keyboard, where Qt reports Command as ControlModifier and Control as
// MetaModifier, and Option as Alt; kAltGr is the group switch some layouts report for AltGr.
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kOption = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCommand = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kControl = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers kAltGr = Qt::GroupSwitchModifier;

// FieldKeys::FromQt turns a Qt key, its modifiers and its text into the field's key string:
// editing keys become one control character from the key code alone, typed keys give their text,
// and bare modifier keys and Insert give an empty string.
TEST(FieldKeys, EditingKeysHaveTheirCodesWhateverTextTheyCarry) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        String expected;
    };
    // Backtab with Shift gives the same code as Tab, and keypad Enter has a code of its own,
    // different from Return's 13, though both carry "\r" as text.
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, "\b", String(1, 8)},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", String(1, 127)},
        {Qt::Key_Home, Qt::NoModifier, "", String(1, 1)},
        {Qt::Key_End, Qt::NoModifier, "", String(1, 4)},
        {Qt::Key_PageUp, Qt::NoModifier, "", String(1, 11)},
        {Qt::Key_PageDown, Qt::NoModifier, "", String(1, 12)},
        {Qt::Key_Left, kShift, "", String(1, 28)},
        {Qt::Key_Right, Qt::NoModifier, "", String(1, 29)},
        {Qt::Key_Up, kCommand, "", String(1, 30)},
        {Qt::Key_Down, kOption, "", String(1, 31)},
        {Qt::Key_F5, Qt::NoModifier, "", String(1, 16)},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", String(1, 27)},
        {Qt::Key_Return, Qt::NoModifier, "\r", String(1, 13)},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", String(1, 3)},
        {Qt::Key_Tab, Qt::NoModifier, "\t", String(1, 9)},
        {Qt::Key_Backtab, kShift, "", String(1, 9)},
        {Qt::Key_A, Qt::NoModifier, "a", U"a"},
        {Qt::Key_A, kShift, "A", U"A"},
        {Qt::Key_ParenLeft, kShift, "(", U"("},
        // Command letters: the text is a control character, the key is still the letter.
        {Qt::Key_A, kCommand, "\x01", U"a"},
        {Qt::Key_H, kCommand, "\x08", U"h"},
        {Qt::Key_K, kCommand, "\x0b", U"k"},
        {Qt::Key_H, kControl, "", U"h"},
        {Qt::Key_Z, kCommand | kShift, "\x1a", U"Z"},
        {Qt::Key_Shift, kShift, "", U""},
        {Qt::Key_Control, kCommand, "", U""},
        {Qt::Key_Alt, kOption, "", U""},
        {Qt::Key_Meta, kControl, "", U""},
        {Qt::Key_Insert, Qt::NoModifier, "", U""},
        {0, Qt::NoModifier, QString::fromUtf8("日本"), U"日本"},
        // Alt has no characters: with it only the moves, deletions, scrolling keys and Tab count.
        {Qt::Key_F, kOption, "f", U""},
        {Qt::Key_X, kOption | kShift, "X", U""},
        {Qt::Key_Return, kOption, "\r", U""},
        {Qt::Key_Enter, kOption | Qt::KeypadModifier, "\r", U""},
        {Qt::Key_Backspace, kOption, "\b", String(1, 8)},
        {Qt::Key_Tab, kOption, "\t", String(1, 9)},
        {Qt::Key_PageDown, kOption, "", String(1, 12)},
        // AltGr's characters: plain text, or with the group switch when Alt is reported too.
        {Qt::Key_At, kAltGr, "@", U"@"},
        {Qt::Key_At, kAltGr | kOption, "@", U"@"},
        {0x20AC, Qt::NoModifier, QString::fromUtf8("€"), U"€"},
    };
    // The key is printed in hex so that a failing case can be found among the rows.
    for (const Case& c : cases) {
        EXPECT_EQ(FieldKeys::FromQt(c.key, c.modifiers, c.text), c.expected)
            << std::hex << c.key << " " << c.text.toStdString();
    }
}

// The caret count is 9 for "MOVE(1,X)", plus Return, Tab, 3 for "END", Return and the copied tab,
// which makes 16, on the third line (CaretLine counts from 0).
TEST_F(KeyTest, TypedTextReturnAndTabAreInserted) {
    Load(U"");
    Type("MOVE(1,X)");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("END");
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Text(), "MOVE(1,X)\r\tEND\r\t"); // the new line takes the tab of the line above
    EXPECT_EQ(field->CaretPos(), 16);
    EXPECT_EQ(field->CaretLine(), 2);
}

// Neither Command nor Control letters are read as Emacs-style moves or deletions, so the caret
// stays at 1 and no undo step is recorded.
TEST_F(KeyTest, CommandAndControlLettersInsertNothingAndAreLeftToTheWindow) {
    Load(U"abc", 1);
    for (Qt::KeyboardModifiers m : {kCommand, kControl}) {
        for (Qt::Key k : {Qt::Key_A, Qt::Key_H, Qt::Key_K, Qt::Key_D}) Key(k, m);
    }
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Selection(), std::make_pair(1, 0)); // Ctrl+A is no Home, Ctrl+H no Backspace
    EXPECT_FALSE(field->CanUndo());
    Key(Qt::Key_Escape);
    Key(Qt::Key_F3);
    EXPECT_EQ(Text(), "abc");

    // The key is refused, so Qt passes it on to the field's parent.
    Keyboard::SetTestModifiers(kCommand);
    // Event_KeyDown returning false is how the field refuses a key.
    EXPECT_FALSE(field->Event_KeyDown(U"s"));
    // The test modifiers are set back to nullopt, as SetUp sets them, so the keys sent afterwards
    // are not read as Command.
    Keyboard::SetTestModifiers(std::nullopt);
    EXPECT_FALSE(field->IgnoreRepaint());
}

// With Alt held, a key that would type is not accepted, so the window can use it for its menus.
TEST_F(KeyTest, AltWithAKeyThatTypesChangesNothingAndIsLeftToTheWindow) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const Case cases[] = {
        {Qt::Key_F, kOption, "f"},          {Qt::Key_X, kOption, "x"},
        {Qt::Key_E, kOption | kShift, "E"}, {Qt::Key_1, kOption, "1"},
        {Qt::Key_Space, kOption, " "},      {Qt::Key_ParenLeft, kOption | kShift, "("},
        {Qt::Key_Return, kOption, "\r"},
    };
    // AutoCloseBrackets is on so that Alt+Shift+( would show up as a typed pair if it got through.
    field->AutoCloseBrackets = true;
    Load(U"MOVE(1)\rWAIT", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The bare press is sent first so its accepted flag can be read; keyClick then sends the
        // full press and release to check that nothing changed.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(field.get(), &press);
        EXPECT_FALSE(press.isAccepted()) << "the window gets the key for its menus";
        QTest::keyClick(field.get(), c.key, c.modifiers);
        EXPECT_EQ(Text(), "MOVE(1)\rWAIT");
        EXPECT_EQ(Selection(), std::make_pair(2, 0));
        EXPECT_FALSE(field->IsDirty());
        EXPECT_FALSE(field->CanUndo());
    }

    // The keys Alt does command still act: word moves and word deletions.
    Key(Qt::Key_Left, kOption);
    // From caret 2 inside "MOVE", Alt+Left goes to the word's start at 0, Alt+Right goes to its
    // end at 4, and Alt+Left then Alt+Delete remove the whole word.
    EXPECT_EQ(field->CaretPos(), 0);
    Key(Qt::Key_Right, kOption);
    EXPECT_EQ(field->CaretPos(), 4);
    Key(Qt::Key_Left, kOption);
    Key(Qt::Key_Delete, kOption);
    EXPECT_EQ(Text(), "(1)\rWAIT");
    // At the end of the text (caret 8), Alt+Backspace removes the last word, "WAIT", and keeps the
    // line break.
    field->setSelStart(static_cast<int>(field->Text().size()));
    Key(Qt::Key_Backspace, kOption);
    EXPECT_EQ(Text(), "(1)\r");
}

// Each of the four reports is accepted and inserted, and the text becomes dirty.
TEST_F(KeyTest, AnAltGrCharacterIsTyped) {
    Load(U"");
    // A layout that reports AltGr as the group switch, also with Alt, and one that sends the
    // character alone.
    QTest::keyClick(field.get(), Qt::Key_At, kAltGr);
    QTest::keyClick(field.get(), Qt::Key_At, kAltGr | kOption);
    QTest::sendKeyEvent(QTest::Click, field.get(), static_cast<Qt::Key>(0x20AC), QString::fromUtf8("€"),
                        Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, field.get(), Qt::Key_ssharp, QString::fromUtf8("ß"), kAltGr);
    EXPECT_EQ(Text(), "@@€ß");
    EXPECT_TRUE(field->IsDirty());
}

// The container's KeyDown handler is offered every key before the field acts on it; returning true
// for "q" swallows it.
TEST_F(KeyTest, AContainerThatTakesAKeyKeepsItFromTheField) {
    std::vector<std::string> offered;
    field->events.KeyDown = [&](const String& key) {
        offered.push_back(ToUtf8(key));
        return key == U"q";
    };
    Load(U"");
    Type("aqb");
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(offered, (std::vector<std::string>{"a", "q", "b"}));
    Key(Qt::Key_Left);
    // Arrows are offered as their code too: Left arrives as 0x1c, the same code FromQt gives it.
    EXPECT_EQ(offered.back(), std::string(1, '\x1c'));
}

TEST_F(KeyTest, TextCommittedByAnInputMethodIsTyped) {
    Load(U"ab", 1);
    // The field must report ImEnabled, or Qt would send it no input-method events.
    EXPECT_TRUE(static_cast<QWidget*>(field.get())->inputMethodQuery(Qt::ImEnabled).toBool());
    QInputMethodEvent composing(QString::fromUtf8("にほん"), {});
    QApplication::sendEvent(field.get(), &composing);
    // Preedit text is only displayed and never stored; only the commit string edits the text.
    EXPECT_EQ(Text(), "ab"); // still being composed
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(field.get(), &committed);
    EXPECT_EQ(Text(), "a日本b");
    // The two committed characters go in at caret 1, which leaves the caret at 3, and the whole
    // commit is one undo step.
    EXPECT_EQ(field->CaretPos(), 3);
    field->Undo();
    EXPECT_EQ(Text(), "ab");
}

TEST_F(KeyTest, BackspaceAndDeleteRemoveCharactersAndWords) {
    // At caret 7 Backspace removes the 'o' of "two" and leaves the caret at 6; Delete then removes
    // the space that follows it.
    Load(U"one two three", 7);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "one tw three");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "one twthree");
    EXPECT_EQ(field->CaretPos(), 6);
    // Alt+Backspace at 6 removes "tw" back to 4, and Alt+Delete at 4 removes "three" as far as the
    // end.
    Key(Qt::Key_Backspace, kOption); // back to the start of the word
    EXPECT_EQ(Text(), "one three");
    EXPECT_EQ(field->CaretPos(), 4);
    Key(Qt::Key_Delete, kOption); // on to the end of the word
    EXPECT_EQ(Text(), "one ");
    EXPECT_EQ(field->CaretPos(), 4);

    // This selects "ne" (start 1, length 2), and Delete removes only the selection, leaving the
    // caret at its start.
    field->changeSelection(1, 2, false);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "o ");
    EXPECT_EQ(field->CaretPos(), 1);
}

// Backspace at 0 and Delete at the end are no-ops: no undo step is made and the field stays clean.
TEST_F(KeyTest, DeletingAtTheEndsOfTheTextChangesNothing) {
    Load(U"ab", 0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace, kOption);
    field->setSelStart(2);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Delete, kOption);
    EXPECT_EQ(Text(), "ab");
    EXPECT_FALSE(field->CanUndo());
    EXPECT_FALSE(field->IsDirty());
}

TEST_F(KeyTest, ALastLineEmptiedByBackspaceLosesTheBlockMarkOfItsText) {
    // The text ends in a line holding just a block mark, and the caret is placed after it so
    // Backspace empties that line without joining it to the one above.
    const auto blocks = ZutaWithBlockMarkers();
    ASSERT_TRUE(blocks);
    struct Case {
        const char* what;
        String text;
    };
    const Case cases[] = {
        {"the block's end", U"MOVE {\rWAIT(1)\r}"},
        {"a block's start", U"WAIT(1)\r{"},
    };
    for (const auto& c : cases) {
        field->setSyntaxDefinition(blocks);
        Load(c.text, static_cast<int>(c.text.size()));
        // Highlighting runs asynchronously and is what sets isBlockStart and isBlockEnd, so it
        // must finish before the flags are read.
        ASSERT_TRUE(field->WaitForHighlighting()) << c.what;
        const int last = field->LineCount() - 1;
        const auto marked = field->lines()->getLine(last);
        ASSERT_TRUE(marked->isBlockStart || marked->isBlockEnd) << c.what;

        Key(Qt::Key_Backspace);
        ASSERT_EQ(field->LineCount(), last + 1) << c.what;
        ASSERT_EQ(field->lines()->getLine(last)->length(), 0) << c.what;
        // The line flags come from highlighting, so they are checked only after highlighting runs
        // again on the emptied line.
        ASSERT_TRUE(field->WaitForHighlighting()) << c.what;
        const auto line = field->lines()->getLine(last);
        EXPECT_FALSE(line->isBlockStart) << c.what;
        EXPECT_FALSE(line->isBlockEnd) << c.what;
        EXPECT_EQ(field->lines()->nextBlockEndLine(0, false), -1) << c.what << ": no block closes any more";
    }
}

// "<#where#>" spans positions 3 to 12, so Backspace at 12 removes all nine characters at once;
// Undo puts them back in one step.
TEST_F(KeyTest, BackspaceAfterAPlaceholderTakesItWhole) {
    Load(U"go <#where#> now");
    // The text is highlighted with PlaceholderSyntax so the field knows the placeholder's extent.
    field->HighlightAll(std::make_shared<PlaceholderSyntax>());
    field->setSelStart(12);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "go  now");
    field->Undo();
    EXPECT_EQ(Text(), "go <#where#> now");
}

// With caret 2 in "f()", typing "[" then "{" nests each pair inside the one before: "f([{}])" with
// the caret at 4.
TEST_F(KeyTest, AutoCloseBracketsTypesThePairAroundTheCaret) {
    field->AutoCloseBrackets = true;
    Load(U"");
    Type("f(");
    EXPECT_EQ(Text(), "f()");
    EXPECT_EQ(field->CaretPos(), 2);
    Type("[");
    Type("{");
    EXPECT_EQ(Text(), "f([{}])");
    Type(")"); // a closing bracket is never paired
    EXPECT_EQ(Text(), "f([{)}])");

    // When text is selected, the opening bracket replaces the selection and no closing bracket is
    // added.
    Load(U"abc");
    field->changeSelection(0, 3, false);
    Type("(");
    EXPECT_EQ(Text(), "("); // over a selection the key replaces it alone
    EXPECT_EQ(field->CaretPos(), 1);

    field->AutoCloseBrackets = false;
    Load(U"");
    Type("(");
    EXPECT_EQ(Text(), "(");
}

// Each of the three edit keys beeps once and changes nothing, while moving the caret still works.
TEST_F(KeyTest, AReadOnlyFieldBeepsAtEditsAndStillMovesTheCaret) {
    Load(U"abc", 1);
    field->setReadOnly(true);
    Type("x");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(BeepCount(), 3);
    Key(Qt::Key_Right);
    EXPECT_EQ(field->CaretPos(), 2);
}

// Home, End, PageUp and PageDown reach the probe's overridden scroll methods once each and leave
// the caret at 2.
TEST_F(KeyTest, ScrollingKeysScrollAndLeaveTheCaret) {
    Load(U"a\rb\rc", 2);
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(field->homes, 1);
    EXPECT_EQ(field->ends, 1);
    EXPECT_EQ(field->pageUps, 1);
    EXPECT_EQ(field->pageDowns, 1);
    EXPECT_EQ(field->CaretPos(), 2);
}

// ---- Undo runs -----------------------------------------------------------------------------

TEST_F(KeyTest, ARunOfTypedCharactersIsOneUndoGroup) {
    // A 60-tick pause is within the run's 180 ticks, so one Undo removes all six letters.
    Load(U"");
    Type("abc");
    Wait(60);
    Type("def");
    field->Undo();
    EXPECT_EQ(Text(), "");
    field->Redo();
    EXPECT_EQ(Text(), "abcdef");
}

TEST_F(KeyTest, ARunEnds180TicksAfterItsFirstKey) {
    Load(U"");
    Type("a");
    // A Wait tick is 16667 µs, slightly over 1/60 s, so the stopped clock counts exactly the
    // number of ticks waited.
    Wait(100);
    Type("b");
    Wait(80); // 180 ticks after the first key: still the same run
    Type("c");
    Wait(1);
    Type("d"); // 181 ticks: a new run, however fast the keys came
    // The first Undo removes only "d", and the second removes "abc".
    field->Undo();
    EXPECT_EQ(Text(), "abc");
    field->Undo();
    EXPECT_EQ(Text(), "");
}

// Going from typing to deleting and back to typing ends the current run each time: two Backspaces
// make one group, between two typing groups.
TEST_F(KeyTest, TypingDeletingAndTypingAgainAreThreeGroups) {
    Load(U"");
    Type("abc");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("xy");
    EXPECT_EQ(Text(), "axy");
    field->Undo();
    EXPECT_EQ(Text(), "a");
    field->Undo();
    EXPECT_EQ(Text(), "abc");
    field->Undo();
    EXPECT_EQ(Text(), "");
}

// Undo is called until CanUndo is false; the number of calls is the number of groups.
TEST_F(KeyTest, ArrowsEndARunAndScrollingKeysDoNot) {
    struct Case {
        Qt::Key between;
        int groups;
    };
    const Case cases[] = {{Qt::Key_Left, 2},     {Qt::Key_Right, 2},  {Qt::Key_Up, 2},   {Qt::Key_Down, 2},
                          {Qt::Key_PageDown, 1}, {Qt::Key_PageUp, 1}, {Qt::Key_Home, 1}, {Qt::Key_End, 1}};
    for (const Case& c : cases) {
        Load(U"");
        Type("ab");
        Key(c.between);
        Type("cd");
        int groups = 0;
        while (field->CanUndo()) {
            field->Undo();
            ++groups;
        }
        EXPECT_EQ(groups, c.groups) << "key " << std::hex << c.between;
        EXPECT_EQ(Text(), "");
    }
}

// Event_LostFocus ends the current run, so "cd" is undone on its own.
TEST_F(KeyTest, LosingTheFocusEndsARun) {
    QWidget other;
    other.show();
    Load(U"");
    Type("ab");
    field->Event_LostFocus();
    field->Event_GotFocus();
    Type("cd");
    field->Undo();
    EXPECT_EQ(Text(), "ab");
}

// Runs begun in the same tick are never merged into one group, even when the clock has not moved.
TEST_F(KeyTest, RunsBegunInTheSameTickNeverShareAGroup) {
    Load(U"");
    Type("ab");
    Key(Qt::Key_Left); // ends the run; the clock has not moved
    Key(Qt::Key_Right);
    Type("cd");
    field->Undo();
    EXPECT_EQ(Text(), "ab");
    // After the undo the caret is after "ab", so Backspace removes "b" and starts a deleting run,
    // and "x" starts a typing run in the same tick; they are undone one at a time.
    Key(Qt::Key_Backspace); // a deleting run, same tick again
    Type("x");
    field->Undo();
    EXPECT_EQ(Text(), "a");
    field->Undo();
    EXPECT_EQ(Text(), "ab");
}

// ---- Completion asked before a key is typed --------------------------------------------------

TEST_F(KeyTest, TheContainerMayTurnAKeyIntoACompletionRequest) {
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, bool>> triggers;
    field->EnableAutocomplete = true;
    field->events.AutocompleteOptionsForPrefix = [&](const String& prefix) {
        asked.push_back(ToUtf8(prefix));
        auto options = std::make_shared<AutocompleteOptions>();
        if (prefix.starts_with(U"MOV")) options->Options = {U"MOVE"};
        return options;
    };
    field->events.ShouldTriggerAutocomplete = [&](const String& key, bool hasOptions) {
        triggers.emplace_back(ToUtf8(key), hasOptions);
        return key == U"\t" && hasOptions;
    };
    Load(U"MOV", 3);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(), "MOVE"); // the request took the key and completed the word
    // "x" is asked with options available, because "MOVE" still starts with "MOV", but the handler
    // returns false, so it is typed.
    Type("x");
    EXPECT_EQ(Text(), "MOVEx");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Left);
    Key(Qt::Key_End);
    const std::vector<std::pair<std::string, bool>> expected = {{"\t", true}, {"x", true}};
    EXPECT_EQ(triggers, expected); // deletion, arrows and scrolling keys never ask
    EXPECT_EQ(asked.front(), "MOV");
    ASSERT_NE(field->CurrentAutocompleteOptions(), nullptr);
    EXPECT_EQ(field->CurrentAutocompleteOptions()->CurrentPathComponent, U"MOVE");

    // Command letters still go to the window after the container was asked.
    triggers.clear();
    // Command+S still asks the container once, then goes to the window without editing the text.
    Key(Qt::Key_S, kCommand);
    EXPECT_EQ(triggers.size(), 1U);
    EXPECT_EQ(Text(), "MOVE");
}

// CurrentWord at caret 7 takes the dot as part of the word, so it covers "pos.x" from offset 2
// with length 5.
TEST_F(KeyTest, TheWordAtTheCaretTakesDotsAndNoOptionsWithoutAWord) {
    Load(U"a pos.x = 1", 7);
    const auto word = field->CurrentWord();
    EXPECT_EQ(word->offset(), 2);
    EXPECT_EQ(word->length(), 5);
    int asked = 0;
    field->events.AutocompleteOptionsForPrefix = [&](const String&) {
        ++asked;
        return std::shared_ptr<AutocompleteOptions>();
    };
    // At a word's start, or at 8 right after the blank, there is no word before the caret, so
    // fetchAutocompleteOptions returns false without calling the handler.
    field->setSelStart(2); // at the word's start
    EXPECT_FALSE(field->fetchAutocompleteOptions());
    field->setSelStart(8); // after a blank
    EXPECT_FALSE(field->fetchAutocompleteOptions());
    EXPECT_EQ(asked, 0);
}

} // namespace
