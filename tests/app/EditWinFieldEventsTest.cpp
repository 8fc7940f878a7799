// EditWinFieldEventsTest.cpp — the window following its field: the position bar's text and symbol,
// the tinted caret line, the "Go to:" box, completion answers, gutter bookmarks and the unsaved mark.
#include "AppFixture.h"

#include "highlight/AutocompleteOptions.h"
#include "highlight/HighlightDefinition.h"
#include "highlight/PaTrie.h"
#include "platform/FolderItem.h"
#include "platform/Keyboard.h"
#include "text/DocumentSymbol.h"

#include <QImage>

#include <filesystem>

namespace {

/// A window whose word list the test can fill, as the window's own opening does.
class ProbeWin : public EditWin {
public:
    using EditWin::MyAutocomplete;
};

// Each test gets the shipped start and a new window. processEvents runs the events already posted,
// so the window's setup is done before the first reading.
class FieldEvents : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
        w = app->DoNewEditWin();
        field = w->TestField();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        Keyboard::SetTestModifiers(std::nullopt);
        AppFixture::TearDown();
    }
    EditWin* w = nullptr;
    ScriptEditField* field = nullptr;
};

// SelChanged gives line, column and length. The bar shows "line:column" and adds " (length)" only
// when the length is not zero: (3, 4, 10) gives "3:4 (10)", while (1, 0, 0) gives "1:0".
TEST_F(FieldEvents, TheBarShowsLineColumnAndSelectionLength) {
    EXPECT_EQ(w->fieldInfo()->TextSelectionInfo(), U"1:0");
    struct Case {
        int line, column, length;
        const char32_t* text;
    };
    for (const Case& c : {Case{3, 4, 10, U"3:4 (10)"}, Case{7, 2, 3, U"7:2 (3)"}, Case{1, 0, 0, U"1:0"}}) {
        field->events.SelChanged(c.line, c.column, c.length);
        EXPECT_EQ(w->fieldInfo()->TextSelectionInfo(), c.text);
    }
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeSingle);
}

TEST_F(FieldEvents, MovingTheCaretReportsItsPlaceOnTheBar) {
    field->SelectLine(2, true);
    const int lineLength = field->SelLength();
    ASSERT_GT(lineLength, 4);
    field->setSelStart(field->SelStart() + 4);
    field->setSelLength(lineLength - 4);
    EXPECT_EQ(w->fieldInfo()->TextSelectionInfo(), U"3:4 (" + Str(lineLength - 4) + U")");
}

// A finished highlight with no symbols clears whatever symbol the bar held before.
TEST_F(FieldEvents, HighlightingWithoutSymbolsClearsTheBarsSymbol) {
    field->setText(U"no symbols here\n");
    w->fieldInfo()->setCurrentSymbol(std::make_shared<DocumentSymbol>(U"main", 0, U"function"));
    ASSERT_EQ(field->SymbolCount(), 0);
    field->events.HighlightingComplete();
    EXPECT_EQ(w->fieldInfo()->currentSymbol(), nullptr);
}

// The definition is read from the resources folder relative to this source file. Background
// highlighting is given up to 10 s to find the two labels. The bar takes a symbol only when the
// caret enters a new line: after the bar is cleared, a move within the same line leaves it null.
TEST_F(FieldEvents, ALineChangeHandsTheBarTheCaretsSymbol) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))));
    field->setSyntaxDefinition(definition);
    field->setText(U":start\rMOVE(1)\r:loop\rJUMP(loop)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->SymbolCount() == 2; }, 10000));

    field->setSelStart(field->Text().find(U":loop") + 2); // a new line: the bar takes its symbol
    ASSERT_NE(w->fieldInfo()->currentSymbol(), nullptr);
    EXPECT_EQ(w->fieldInfo()->currentSymbol()->Name, field->CaretSymbol()->Name);
    EXPECT_EQ(w->fieldInfo()->currentSymbol()->Name, U"loop");

    w->fieldInfo()->setCurrentSymbol(nullptr);
    field->setSelStart(field->SelStart() + 1); // the same line: the bar's symbol stays
    EXPECT_EQ(w->fieldInfo()->currentSymbol(), nullptr);

    field->setSelStart(0);
    ASSERT_NE(w->fieldInfo()->currentSymbol(), nullptr);
    EXPECT_EQ(w->fieldInfo()->currentSymbol()->Name, U"start");
}

// A line change in a text without symbols does not touch the bar's symbol.
TEST_F(FieldEvents, WithoutSymbolsALineChangeLeavesTheBarsSymbol) {
    field->setText(U"one\ntwo\n");
    const auto kept = std::make_shared<DocumentSymbol>(U"main", 0, U"function");
    w->fieldInfo()->setCurrentSymbol(kept);
    field->events.SelChanged(2, 0, 0);
    EXPECT_EQ(w->fieldInfo()->currentSymbol(), kept);
}

// Both calls return true. Only the caret line's colour is replaced by the tint; any other line
// gets back the colour it passed in.
TEST_F(FieldEvents, OnlyTheCaretLineIsTinted) {
    field->SelectLine(3, true);
    Color colour(0x123456);
    EXPECT_TRUE(field->events.UseBackgroundColorForLine(3, colour));
    EXPECT_EQ(colour, Color(0xFFFEE4));
    Color other(0x123456);
    EXPECT_TRUE(field->events.UseBackgroundColorForLine(4, other));
    EXPECT_EQ(other, Color(0x123456));
}

/// The rows of a field's picture whose pixel at `x` has `colour`.
std::vector<int> RowsOf(const QImage& image, int x, Color colour) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == colour.Value()) rows.push_back(y);
    return rows;
}

TEST_F(FieldEvents, TheCaretRowIsAPaleBandFramedByGreyRules) {
    field->setText(U"a\nb\nc\nd\n");
    field->SelectLine(1, true);
    field->setSelLength(0);
    const QImage image = field->grab().toImage();
    const int x = image.width() - 40; // right of every text, left of the border
    const auto band = RowsOf(image, x, Color(0xFFFEE4));
    const auto rules = RowsOf(image, x, Color(0xCCCCCC));
    ASSERT_FALSE(band.empty());
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0] + 1, band.front());
    EXPECT_EQ(rules[1] - 1, band.back());
    EXPECT_EQ(band.back() - band.front() + 1, static_cast<int>(band.size())); // one band only

    field->SelectLine(3, true);
    const auto moved = RowsOf(field->grab().toImage(), x, Color(0xFFFEE4));
    ASSERT_FALSE(moved.empty());
    EXPECT_GT(moved.front(), band.back());
}

// "1" selects the first line without its line end. The box keeps its text, and nothing beeps.
TEST_F(FieldEvents, GoToSelectsTheLineOnReturn) {
    TextField* box = w->EditField2();
    box->setText(U"1");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelText(),
              U";--------------------------------------------------------"); // without its line end
    EXPECT_EQ(box->Text(), U"1");
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(FieldEvents, GoToOutsideTheDocumentBeepsAndKeepsTheSelection) {
    field->setSelStart(5);
    field->setSelLength(2);
    TextField* box = w->EditField2();
    int beeps = 0;
    for (const char32_t* text : {U"", U"0", U"9999"}) {
        SCOPED_TRACE(ToUtf8(text));
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(BeepCount(), ++beeps);
        EXPECT_EQ(field->SelStart(), 5);
        EXPECT_EQ(field->SelLength(), 2);
    }
}

// The box does not handle the character '\3' as a key, and a keypad Enter selects nothing. The box
// also stops at four digits: "12345" ends as "1234".
TEST_F(FieldEvents, GoToIgnoresOtherKeysAndTakesFourDigits) {
    TextField* box = w->EditField2();
    box->setText(U"3");
    EXPECT_FALSE(box->KeyDown(String(1, U'\3'))); // the keypad's Enter
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(field->CaretLine(), 0);
    box->setText(U"");
    box->setFocus();
    QTest::keyClicks(box, "12345");
    EXPECT_EQ(box->Text(), U"1234");
}

// A scroll bar value of 50 becomes the field's scroll position 50, once posted events have laid
// out the 200 lines.
TEST_F(FieldEvents, TheScrollBarsMoveTheView) {
    field->setText(Join(std::vector<String>(200, U"some words on a line"), U"\n"));
    QCoreApplication::processEvents();
    w->verticalSB()->setValue(50);
    EXPECT_EQ(field->ScrollPosition(), 50);
}

// ProbeWin makes the protected word list public, so three words can be put in directly. The window
// is never shown, and it is released before the fixture's own teardown.
class Completion : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
        w = std::make_unique<ProbeWin>();
        w->MyAutocomplete = std::make_shared<PaTrie>();
        for (const char32_t* word : {U"JUMP", U"JUMPIF", U"MOVE"}) w->MyAutocomplete->addKey(word, {});
    }
    void TearDown() override {
        Keyboard::SetTestModifiers(std::nullopt);
        w.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<ProbeWin> w;
};

// "JUM" matches two words, and their longest shared start is "JUMP". A prefix with no match still
// returns an object, with an empty option list.
TEST_F(Completion, ThePrefixIsAnsweredFromTheWordList) {
    const auto jum = w->TestField()->events.AutocompleteOptionsForPrefix(U"JUM");
    ASSERT_NE(jum, nullptr);
    EXPECT_EQ(jum->Prefix, U"JUM");
    EXPECT_EQ(jum->Options, (std::vector<String>{U"JUMP", U"JUMPIF"}));
    EXPECT_EQ(jum->LongestCommonPrefix, U"JUMP");
    EXPECT_EQ(jum->CurrentPathComponent, U"");

    const auto none = w->TestField()->events.AutocompleteOptionsForPrefix(U"x");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Options.empty());
}

// Only a tab with the second argument true and no Alt held is answered true.
TEST_F(Completion, OnlyTabWithOptionsAndAltUpTriggersCompletion) {
    auto& ask = w->TestField()->events.ShouldTriggerAutocomplete;
    Keyboard::SetTestModifiers(Qt::NoModifier);
    EXPECT_TRUE(ask(U"\t", true));
    EXPECT_FALSE(ask(U"\t", false));
    EXPECT_FALSE(ask(U"a", true));
    Keyboard::SetTestModifiers(Qt::AltModifier);
    EXPECT_FALSE(ask(U"\t", true));
}

// Bookmarks toggle at the clicked line, and the list shows that same index. Second arguments 0, 2
// and 9 toggle, while 10 does nothing.
TEST_F(FieldEvents, GutterClicksToggleBookmarksInTheBookmarkColumn) {
    Listbox* list = w->bookmarks();
    field->SelectLine(4, true);
    field->events.GutterClicked(4, 9, 0);
    EXPECT_TRUE(field->LineHasBookmark(4));
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->Cell(0, 0), U"Lineindex: 4");
    field->events.GutterClicked(4, 9, 0);
    EXPECT_FALSE(field->LineHasBookmark(4));
    EXPECT_EQ(list->ListCount(), 0);
    field->events.GutterClicked(4, 10, 0);
    EXPECT_FALSE(field->LineHasBookmark(4));
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(FieldEvents, TheBookmarkListIsInLineOrderAndSelectsItsLines) {
    Listbox* list = w->bookmarks();
    for (int line : {12, 3, 7}) {
        field->SelectLine(line, true);
        field->events.GutterClicked(line, 2, 0);
    }
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->Cell(0, 0), U"Lineindex: 3");
    EXPECT_EQ(list->Cell(1, 0), U"Lineindex: 7");
    EXPECT_EQ(list->Cell(2, 0), U"Lineindex: 12");
    list->setListIndex(1);
    EXPECT_EQ(field->CaretLine(), 7);
    EXPECT_GT(field->SelLength(), 0);
}

TEST_F(FieldEvents, ChoosingABookmarkWhoseLineIsGoneBeeps) {
    field->SelectLine(12, true);
    field->events.GutterClicked(12, 0, 0);
    field->setText(U"short\rtext");
    w->bookmarks()->setListIndex(0);
    EXPECT_EQ(BeepCount(), 1);
}

// A typed key marks the window unsaved, and undoing that key clears the mark again.
TEST_F(FieldEvents, TheUnsavedMarkFollowsTyping) {
    EXPECT_FALSE(w->isWindowModified());
    field->setFocus();
    QTest::keyClicks(field, "x");
    EXPECT_TRUE(w->isWindowModified());
    field->Undo();
    EXPECT_FALSE(w->isWindowModified());
}

} // namespace
