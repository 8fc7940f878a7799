// EditWinLayoutTest.cpp — the main window as its stored layout makes it: the visible controls at
// their frames, where their locks put them after a resize, the option panel out of sight, and the
// field's stored options.
#include "AppFixture.h"

#include "app/TestToolbar.h"

namespace {

// Expected geometry of one named control, taken at two sizes of the content area.
struct Frame {
    const char32_t* name;
    QRect at659x600;
    QRect at759x650; /// after growing the window by 100 x 50
};

// The locks show in the differences between the two columns. verticalSB's left edge of 643 is 659
// less its width of 16, and it moves to 743 while its height grows from 584 to 634, so it stays on
// the right edge and stretches. horizontalSB keeps its left edge of 96 and widens by 100.
// EditField2 and StaticText4 only move down by 50.
const Frame kVisibleFrames[] = {
    {U"verticalSB", {643, 0, 16, 584}, {743, 0, 16, 634}},
    {U"horizontalSB", {96, 584, 547, 16}, {96, 634, 647, 16}},
    {U"TestField", {0, 16, 643, 568}, {0, 16, 743, 618}},
    {U"fieldInfo", {0, 0, 643, 16}, {0, 0, 743, 16}},
    {U"EditField2", {46, 584, 50, 16}, {46, 634, 50, 16}},
    {U"StaticText4", {0, 586, 40, 14}, {0, 636, 40, 14}},
};

class EditWinLayout : public AppFixture {
protected:
    // The base fixture's SetUp runs first, then StartShipped, and only then is the window made, so
    // each test gets a new window from DoNewEditWin.
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
        w = app->DoNewEditWin();
    }
    EditWin* w = nullptr;
};

} // namespace

TEST_F(EditWinLayout, TheControlsSitAtTheirFramesAndFollowTheirLocks) {
    // This is the first column's size, so the frames below are compared at the size they were
    // written for.
    EXPECT_EQ(w->ContentArea()->size(), QSize(659, 600));
    for (const Frame& f : kVisibleFrames) {
        SCOPED_TRACE(ToUtf8(f.name));
        ASSERT_NE(w->Control(f.name), nullptr);
        EXPECT_EQ(w->Control(f.name)->geometry(), f.at659x600);
        EXPECT_TRUE(w->Control(f.name)->isVisible());
    }
    // The outer window grows by 100 x 50, and the next line asserts that the content area grew by
    // exactly that much. Any other change in a frame then comes from its lock, and a wrong size
    // stops the test before the comparisons.
    w->resize(w->size() + QSize(100, 50));
    ASSERT_EQ(w->ContentArea()->size(), QSize(759, 650));
    for (const Frame& f : kVisibleFrames) {
        SCOPED_TRACE(ToUtf8(f.name));
        EXPECT_EQ(w->Control(f.name)->geometry(), f.at759x650);
    }
}

TEST_F(EditWinLayout, TheControlsAreMadeInTheirFixedOrder) {
    const std::vector<String> names = w->ControlNames();
    // There are 52 names; the timer is checked through its own accessor below.
    ASSERT_EQ(names.size(), 52u); // the timer is no widget
    EXPECT_EQ(names.front(), U"verticalSB");
    // Indexes 29 and 30 sit on either side of the boundary between the two halves, so a control
    // moved across it changes one of them.
    EXPECT_EQ(names[29], U"textSelectionColor"); // the end of the first half
    EXPECT_EQ(names[30], U"StaticText15");
    EXPECT_EQ(names.back(), U"ttb");
    EXPECT_NE(w->ButtonEnableDisableTimer(), nullptr);
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Period(), 500);
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeOff);
}

TEST_F(EditWinLayout, TheOptionPanelLiesAboveTheContentAndNothingOfItShows) {
    // Even this largest size leaves the panel hidden, because its bottom stays above the content
    // area's top.
    w->resize(32000, 32000); // the largest window shows no more of it
    EXPECT_EQ(w->GroupBox1()->geometry(), QRect(55, -412, 894, 317));
    // The end of the panel is its top plus its height: -412 + 317 = -95.
    EXPECT_EQ(w->GroupBox1()->geometry().bottom() + 1, -95);
    EXPECT_EQ(w->GroupBox1()->Caption(), U"名称未設定");
    for (const String& name : w->ControlNames()) {
        QWidget* control = w->Control(name);
        // Only controls that start above the content area are checked here, and the toolbar is
        // excluded. Each of them must also end above it and show no pixel.
        if (control->geometry().top() >= 0 || name == U"ttb") continue;
        SCOPED_TRACE(ToUtf8(name));
        EXPECT_LT(control->geometry().bottom(), 0);
        EXPECT_TRUE(control->visibleRegion().isEmpty());
    }
    // Its top of -307 plus its height of 160 ends at -148, inside the panel's span of -412 to -95.
    EXPECT_EQ(w->bookmarks()->geometry(), QRect(811, -307, 90, 160));
}

TEST_F(EditWinLayout, ThePanelHoldsItsStoredCaptionsAndValues) {
    EXPECT_EQ(w->textSize()->ListCount(), 15);
    EXPECT_EQ(w->textSize()->Text(), U"0");
    EXPECT_EQ(w->HighlightMatchingMode()->Text(), U"Circle");
    // The check is made relative to the content area, so the control is hidden, not merely placed
    // off screen.
    EXPECT_FALSE(w->bracketHighlightColor()->isVisibleTo(w->ContentArea()));
    EXPECT_EQ(w->btnSyntaxColors()->Caption(), U"Colors");
    EXPECT_EQ(w->CheckBox1()->Caption(), U"Display Line Numbers");
    EXPECT_TRUE(w->CheckBox1()->Value());
    EXPECT_FALSE(w->enableFoldings()->Value());
    EXPECT_EQ(w->Slider1()->Maximum(), 100);
    EXPECT_EQ(w->StaticText4()->Text(), U"Go to:");
    EXPECT_EQ(w->StaticText4()->TextAlign(), 2);
}

TEST_F(EditWinLayout, TheGoToBoxTakesAtMostFourDigits) {
    TextField* box = w->EditField2();
    box->setFocus();
    // The letter is refused and the fifth digit goes past the limit, so the typed "12a345" leaves
    // "1234".
    QTest::keyClicks(box, "12a345");
    EXPECT_EQ(box->Text(), U"1234");
}

TEST_F(EditWinLayout, TheFieldHasItsStoredOptions) {
    ScriptEditField* field = w->TestField();
    EXPECT_EQ(field->TextFont(), U"smallSystem"); // only an empty name is replaced
    EXPECT_TRUE(field->EnableAutocomplete);
    EXPECT_TRUE(field->HighlightBlocksOnMouseOverGutter);
    EXPECT_FALSE(field->EnableLineFoldings());
    EXPECT_FALSE(field->IgnoreRepaint());
    EXPECT_NE(field->TextSelectionColor(), Color(0x000000)); // black stands for the system's colour
    EXPECT_TRUE(field->AcceptFocus());
    EXPECT_TRUE(field->AcceptTabs());
}

TEST_F(EditWinLayout, AClickGivesTheFieldTheFocusAndTabThenTypesIntoIt) {
    ScriptEditField* field = w->TestField();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Focus is first put on the scroll bar, so that the click is what moves it to the field.
    w->verticalSB()->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Up, Qt::ControlModifier); // no word before the caret to complete
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The tab went into the text instead of moving focus, so the text now starts with it.
    EXPECT_EQ(field->Text().substr(0, 2), U"\t;");
}

TEST_F(EditWinLayout, TheToolbarHoldsItsTenItemsInOrder) {
    TestToolbar* bar = w->ttb();
    // This is an assertion so that the loop's Item(i) calls stay within the ten items.
    ASSERT_EQ(bar->Count(), 10);
    std::vector<String> names;
    for (int i = 0; i < bar->Count(); ++i) names.push_back(bar->Item(i)->Name());
    EXPECT_EQ(names, (std::vector<String>{U"SaveItem", U"ToolItem1", U"RedoItem", U"UndoItem", U"ToolItem2",
                                          U"CutItem", U"CopyItem", U"PasteItem", U"ToolItem3", U"FindItem"}));
    EXPECT_EQ(bar->FindItem->Caption(), U"Find");
    EXPECT_EQ(bar->ToolItem2->Style(), ToolButton::kStyleSeparator);
}

TEST_F(EditWinLayout, TheFieldAnswersTheEditMenuWhileItHasTheFocus) {
    w->activateWindow();
    w->TestField()->setFocus();
    // Pending events are processed so that the focus change has taken effect before it is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->TestField());
    EXPECT_TRUE(MenuBar::Current()->FindItem(U"EditSelectAll")->Trigger());
    // Select All covers every character, so the selection's length equals the text's.
    EXPECT_EQ(w->TestField()->SelLength(), w->TestField()->TextLength());
}
