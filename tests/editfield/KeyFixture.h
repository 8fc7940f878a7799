// KeyFixture.h — a field shown in a window, given the focus and typed into with Qt's key events,
// with the clock stopped so that undo grouping can be checked tick by tick; and the field's
// protected key, caret, bracket and indentation members in reach.
#pragma once
#include "FieldFixture.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"

#include <QApplication>
#include <QtTest/QTest>

class KeyProbe : public FieldProbe {
public:
    using ScriptEditField::AutocompleteSuggestionInsertionX;
    using ScriptEditField::blockBeginPosX;
    using ScriptEditField::blockBeginPosY;
    using ScriptEditField::CurrentAutocompleteOptions;
    using ScriptEditField::currentSuggestionWindow;
    using ScriptEditField::CurrentWord;
    using ScriptEditField::fetchAutocompleteOptions;
    using ScriptEditField::HandleKeyDown;
    using ScriptEditField::IndentBlockEndLine;
    using ScriptEditField::IndentNewLine;
    using ScriptEditField::indentStr;
    using ScriptEditField::IsAlpha;
    using ScriptEditField::IsBlockChar;
    using ScriptEditField::IsWhitespace;
    using ScriptEditField::MatchingBlockHighlight;
    using ScriptEditField::nextAlpha;
    using ScriptEditField::NextBlockChar;
    using ScriptEditField::nextCharInSet;
    using ScriptEditField::nextNonAlpha;
    using ScriptEditField::nextNonWhitespace;
    using ScriptEditField::OpeningBlockLineForLine;
    using ScriptEditField::PaintHighlightedBlock;
    using ScriptEditField::previousAlpha;
    using ScriptEditField::PreviousBlockChar;
    using ScriptEditField::previousCharInSet;
    using ScriptEditField::previousNonAlpha;
    using ScriptEditField::previousNonWhitespace;
    using ScriptEditField::ReindentLine;
    using ScriptEditField::Reverse;
    using ScriptEditField::Surface;
    using ScriptEditField::TextHeight;
    using ScriptEditField::trailingSuggestion;
    using ScriptEditField::typing;
    using ScriptEditField::updateDesiredColumn;
    using ScriptEditField::XYAtCharPos;

    int pageUps = 0;
    int pageDowns = 0;
    int homes = 0;
    int ends = 0;
    std::vector<std::pair<int, int>> scrolls; /// (x, row) asked of changeScrollValues

protected:
    // The scrolling keys are counted here; what they do to the view is the display's.
    void PageUp() override { ++pageUps; }
    void PageDown() override { ++pageDowns; }
    void ScrollHome() override { ++homes; }
    void ScrollEnd() override { ++ends; }
    void changeScrollValues(int x, int row) override { scrolls.emplace_back(x, row); }
};

class KeyTest : public FieldTest {
protected:
    /// One tick of the test clock, in microseconds (the clock counts whole ticks of 1/60 s).
    static constexpr std::int64_t kTick = 1000000 / 60 + 1;

    void SetUp() override {
        FieldTest::SetUp();
        SetTestClock(60'000'000); // a minute after start: 3600 ticks
        Keyboard::SetTestModifiers(std::nullopt);
        field = std::make_unique<KeyProbe>();
        field->resize(400, 300);
        field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
        field->activateWindow();
        field->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        field.reset();
        ReleaseTestClock();
        FieldTest::TearDown();
    }

    /// New text with the caret at `caret`, its column remembered as a click there would.
    void Load(const String& text, int caret = 0) {
        field->setText(text);
        field->setSelStart(caret);
        field->updateDesiredColumn(caret);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(field.get(), key, modifiers);
    }
    void Type(const char* text) { QTest::keyClicks(field.get(), QString::fromUtf8(text)); }
    static void Wait(int ticks) { AdvanceTestClock(ticks * kTick); }
    [[nodiscard]] std::string Text() const { return ToUtf8(field->Text()); }
    /// The selection as start and length.
    [[nodiscard]] std::pair<int, int> Selection() const { return {field->SelStart(), field->SelLength()}; }

    std::unique_ptr<KeyProbe> field;
};
