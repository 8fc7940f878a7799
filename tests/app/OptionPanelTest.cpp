// OptionPanelTest.cpp — the option panel above the main window's content: what it shows once a new
// window is open, how its controls, driven by real key and mouse events, change the field, and
// the "Colors" button's round trip through the syntax-colours window.
#include "AppFixture.h"

#include "app/ResourceItems.h"
#include "app/ZUTAModule.h"
#include "platform/FontList.h"
#include "platform/SelectColor.h"
#include "windows/SyntaxColors.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

class OptionPanel : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Ship(U"markerdata.pct");
        Ship(U"markermask.pct");
        StartShipped();
        ASSERT_TRUE(app->Event_Open()); // installs the shared definition and opens the first window
        w = dynamic_cast<EditWin*>(Window::WindowAt(0));
        ASSERT_NE(w, nullptr);
        field = w->TestField();
        QCoreApplication::processEvents();
        SetSelectColorResponder([this](Color& c, const String& prompt) {
            prompts.push_back(prompt);
            if (!answer) return false;
            c = *answer;
            return true;
        });
    }
    void TearDown() override {
        SetSelectColorResponder(nullptr);
        CloseEveryWindow();
        AppFixture::TearDown();
    }

    /// Clicks a check box on its box, where a click always lands.
    static void Tick(CheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    /// Counts the field's finished highlighting passes from now on; the window still hears them.
    /// The pass that opening the window started has ended and been reported first, however long
    /// that takes on a loaded machine, so that its report is not counted.
    void CountHighlighting() {
        ASSERT_TRUE(WaitUntilHighlighted(*field)) << "the window's first highlighting pass";
        auto windows = field->events.HighlightingComplete;
        field->events.HighlightingComplete = [this, windows] {
            ++highlightings;
            if (windows) windows();
        };
    }

    /// Presses "Colors" and, inside the modal run, hands the syntax-colours window to `whileOpen`.
    void RunColors(const std::function<void(SyntaxColors&)>& whileOpen) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* colors = dynamic_cast<SyntaxColors*>(Window::WindowAt(0));
            ASSERT_NE(colors, nullptr);
            ran = true;
            whileOpen(*colors);
            if (colors->isVisible()) colors->Close();
        });
        QTest::mouseClick(w->btnSyntaxColors(), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    /// Pixels of the field that hold exactly `colour`.
    [[nodiscard]] int PixelsOf(Color colour) const {
        const QImage shot = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == colour.Value()) ++count;
        return count;
    }

    /// Pixels of the field in a bright green that no context of the shipped definition uses, even
    /// where text is smoothed against the background.
    [[nodiscard]] int GreenPixels() const {
        const QImage shot = field->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.green() > 150 && c.red() < 90 && c.blue() < 90) ++count;
            }
        return count;
    }

    /// Kept beside the build's binaries so that a person can look at it.
    void Keep(const QString& name) const {
        EXPECT_TRUE(
            field->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + name));
    }

    EditWin* w = nullptr;
    ScriptEditField* field = nullptr;
    std::optional<Color> answer;
    std::vector<String> prompts;
    int highlightings = 0;
};

} // namespace

TEST_F(OptionPanel, ANewWindowsPanelShowsTheFieldsStoredOptions) {
    EXPECT_EQ(w->textFont()->List(0), U"System");
    EXPECT_EQ(w->textFont()->List(1), U"SmallSystem");
    EXPECT_EQ(w->textFont()->ListCount(), FontCount() + 2);
    EXPECT_EQ(w->textFont()->Text(), U"SmallSystem");
    EXPECT_EQ(w->textSize()->Text(), U"0");
    EXPECT_EQ(w->Slider1()->Value(), 4);
    EXPECT_EQ(w->StaticText1()->Text(), U"Left Margin: 4px");

    const std::pair<ColorPicker*, Color> swatches[] = {
        {w->frameColor(), Color(0x888888)},
        {w->textColor(), Color(0x000000)},
        {w->fieldbackColor(), Color(0xFFFFFF)},
        {w->lineNums(), Color(0x888888)},
        {w->gutterColor(), Color(0xEEEEEE)},
        {w->gutterSepColor(), Color(0x888888)},
        {w->caretColor(), Color(0x000000)},
        {w->dirtyLinesColor(), Color(0xFF9999)},
        {w->bracketHighlightColor(), Color(0xFFFF00)},
    };
    for (const auto& [swatch, colour] : swatches)
        EXPECT_EQ(swatch->SelectedColor, colour) << swatch->objectName().toStdString();
    EXPECT_EQ(w->textSelectionColor()->SelectedColor, field->TextSelectionColor());
    EXPECT_NE(w->textSelectionColor()->SelectedColor, Color(0x000000)); // the system's highlight colour
    EXPECT_FALSE(w->bracketHighlightColor()->isVisibleTo(w->ContentArea()));

    for (CheckBox* ticked : {w->CheckBox1(), w->CheckBox2(), w->CheckBox3(), w->CheckBox5(), w->CheckBox6(),
                             w->CheckBox8(), w->CheckBox10(), w->CheckBox11()})
        EXPECT_TRUE(ticked->Value()) << ToUtf8(ticked->Caption());
    for (CheckBox* unticked : {w->CheckBox4(), w->CheckBox7(), w->enableFoldings(), w->CheckBox9()})
        EXPECT_FALSE(unticked->Value()) << ToUtf8(unticked->Caption());
    EXPECT_EQ(w->HighlightMatchingMode()->Text(), U"Circle");
    EXPECT_TRUE(w->HighlightMatchingMode()->isEnabled());
    EXPECT_EQ(w->EditField3()->Text(), U"4");
    EXPECT_GT(field->RightMarginAtPixel(), 0); // the page width stands in for 0
    EXPECT_EQ(w->EditField4()->Text(), Str(field->RightMarginAtPixel()));
    EXPECT_TRUE(w->btnSyntaxColors()->isEnabled());

    // Showing the field's values wrote nothing back: the field keeps what its layout stored.
    EXPECT_EQ(field->TextFont(), U"smallSystem");
    EXPECT_EQ(field->LineNumbersTextFont(), U"System");
    EXPECT_EQ(field->TextSize(), 0);
    EXPECT_EQ(field->LineNumbersTextSize(), 9);
    EXPECT_EQ(field->LeftMarginOffset(), 4);
}

TEST_F(OptionPanel, DrivingThePanelsControlsChangesTheField) {
    Keep(QStringLiteral("OptionPanelBefore.png"));

    // Size: the popup's keys choose the row; text and line numbers follow.
    QTest::keyClick(w->textSize(), Qt::Key_Down);
    QTest::keyClick(w->textSize(), Qt::Key_Down);
    QTest::keyClick(w->textSize(), Qt::Key_Down);
    QTest::keyClick(w->textSize(), Qt::Key_Down);
    QTest::keyClick(w->textSize(), Qt::Key_Down);
    EXPECT_EQ(w->textSize()->Text(), U"12");
    EXPECT_EQ(field->TextSize(), 12);
    EXPECT_EQ(field->LineNumbersTextSize(), 12);

    // Left margin: a page up and a step right from 4.
    QTest::keyClick(w->Slider1(), Qt::Key_PageUp);
    QTest::keyClick(w->Slider1(), Qt::Key_Right);
    EXPECT_EQ(w->Slider1()->Value(), 25);
    EXPECT_EQ(field->LeftMarginOffset(), 25);
    EXPECT_EQ(w->StaticText1()->Text(), U"Left Margin: 25px");

    // Back and gutter colours through their swatches and the chooser.
    answer = Color(0xFFF0C0);
    QTest::mouseClick(w->fieldbackColor(), Qt::LeftButton);
    answer = Color(0xC0E0FF);
    QTest::mouseClick(w->gutterColor(), Qt::LeftButton);
    EXPECT_EQ(field->BackColor(), Color(0xFFF0C0));
    EXPECT_EQ(field->GutterBackgroundColor(), Color(0xC0E0FF));

    // Invisible characters on.
    Tick(w->CheckBox4());
    EXPECT_TRUE(field->DisplayInvisibleCharacters());

    QCoreApplication::processEvents();
    Keep(QStringLiteral("OptionPanelAfter.png"));
    EXPECT_GT(PixelsOf(Color(0xFFF0C0)), field->width() * field->height() / 4);
    EXPECT_GT(PixelsOf(Color(0xC0E0FF)), 0);
}

TEST_F(OptionPanel, TheFontPopupSetsTextAndLineNumberFonts) {
    ASSERT_GT(FontCount(), 0);
    QTest::keyClick(w->textFont(), Qt::Key_Down);
    EXPECT_EQ(w->textFont()->ListIndex(), 2);
    EXPECT_EQ(field->TextFont(), Font(0));
    EXPECT_EQ(field->LineNumbersTextFont(), Font(0));
    QTest::keyClick(w->textFont(), Qt::Key_Home);
    EXPECT_EQ(field->TextFont(), U"System");
    EXPECT_EQ(field->LineNumbersTextFont(), U"System");
}

TEST_F(OptionPanel, TheSizesRunFromZeroTo72) {
    QTest::keyClick(w->textSize(), Qt::Key_End);
    EXPECT_EQ(field->TextSize(), 72);
    EXPECT_EQ(field->LineNumbersTextSize(), 72);
    QTest::keyClick(w->textSize(), Qt::Key_Home);
    EXPECT_EQ(field->TextSize(), 0);
    EXPECT_EQ(field->LineNumbersTextSize(), 0);
}

TEST_F(OptionPanel, TheTabWidthReachesTheFieldOnReturnOnly) {
    TextField* box = w->EditField3();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "8");
    EXPECT_EQ(box->Text(), U"8");
    EXPECT_EQ(field->TabWidth(), 4);
    QTest::keyClick(box, Qt::Key_Enter); // the keypad's Enter is not Return
    EXPECT_EQ(field->TabWidth(), 4);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(field->TabWidth(), 8);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(field->TabWidth(), 1);
}

TEST_F(OptionPanel, TheRightMarginBoxAndItsSwitch) {
    TextField* box = w->EditField4();
    Tick(w->CheckBox9());
    EXPECT_TRUE(field->DisplayRightMarginMarker());
    EXPECT_TRUE(box->isEnabled());
    box->selectAll();
    QTest::keyClicks(box, "300");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(field->RightMarginAtPixel(), 300);
    Tick(w->CheckBox9());
    EXPECT_FALSE(field->DisplayRightMarginMarker());
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(OptionPanel, BlackInTheSelectionSwatchMeansTheSystemsHighlight) {
    answer = Color(0x000000);
    QTest::mouseClick(w->textSelectionColor(), Qt::LeftButton);
    const Color system = field->TextSelectionColor();
    EXPECT_NE(system, Color(0x000000));
    EXPECT_EQ(w->textSelectionColor()->SelectedColor, system);
    QTest::mouseClick(w->caretColor(), Qt::LeftButton); // any other swatch takes black as black
    EXPECT_EQ(field->CaretColor(), Color(0x000000));
    answer = Color(0x336699);
    QTest::mouseClick(w->textSelectionColor(), Qt::LeftButton);
    EXPECT_EQ(field->TextSelectionColor(), Color(0x336699));
    EXPECT_EQ(w->textSelectionColor()->SelectedColor, Color(0x336699));
}

TEST_F(OptionPanel, BracketHighlightingGovernsTheModePopupAndTheModeTheSwatch) {
    QTest::keyClick(w->HighlightMatchingMode(), Qt::Key_Down);
    EXPECT_EQ(field->HighlightMatchingBracketsMode, 1);
    EXPECT_TRUE(w->bracketHighlightColor()->isVisibleTo(w->ContentArea()));
    QTest::keyClick(w->HighlightMatchingMode(), Qt::Key_Up);
    EXPECT_EQ(field->HighlightMatchingBracketsMode, 0);
    EXPECT_FALSE(w->bracketHighlightColor()->isVisibleTo(w->ContentArea()));

    Tick(w->CheckBox5());
    EXPECT_FALSE(field->HighlightMatchingBrackets);
    EXPECT_FALSE(w->HighlightMatchingMode()->isEnabled());
    Tick(w->CheckBox5());
    EXPECT_TRUE(field->HighlightMatchingBrackets);
    EXPECT_TRUE(w->HighlightMatchingMode()->isEnabled());
}

TEST_F(OptionPanel, EveryCheckBoxSwitchesItsOption) {
    struct Case {
        CheckBox* box;
        std::function<bool()> option;
    };
    const Case cases[] = {
        {w->CheckBox1(), [this] { return field->DisplayLineNumbers(); }},
        {w->CheckBox2(), [this] { return field->EnableAutocomplete; }},
        {w->CheckBox3(), [this] { return field->Border(); }},
        {w->CheckBox6(), [this] { return field->AutoIndentNewLines; }},
        {w->CheckBox7(), [this] { return field->AutoCloseBrackets; }},
        {w->CheckBox8(), [this] { return field->ThickInsertionPoint(); }},
        {w->enableFoldings(), [this] { return field->EnableLineFoldings(); }},
        {w->CheckBox10(), [this] { return field->DisplayDirtyLines(); }},
        {w->CheckBox11(), [this] { return field->AutocompleteAppliesStandardCase; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.box->Caption()));
        const bool before = c.option();
        Tick(c.box);
        EXPECT_EQ(c.option(), !before);
        EXPECT_EQ(c.box->Value(), c.option());
    }
}

TEST_F(OptionPanel, TheMarkerButtonTogglesTheFirstLinesIcon) {
    ASSERT_NE(markerdata(), nullptr);
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(field->LineIcon(0), markerdata());
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(field->LineIcon(0), nullptr);
    EXPECT_EQ(w->PushButton1()->Caption(), U"Add LineIcon(0)");
}

TEST_F(OptionPanel, ColorsThenOkShowsTheNewColourInTheField) {
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return PixelsOf(Color(0x0000C8)) > 0; }, 10000)); // commands are highlighted
    CountHighlighting();
    ASSERT_EQ(GreenPixels(), 0);
    answer = Color(0x00FF00);
    RunColors([this](SyntaxColors& colors) {
        EXPECT_EQ(colors.Title(), U"ZUTA Script");
        Listbox& list = *colors.definitionColors();
        int command = -1;
        for (int r = 0; r < list.ListCount(); ++r)
            if (list.Cell(r, 0) == U"Command") command = r;
        ASSERT_GE(command, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellBounds(command, 1).center());
        QTest::mouseClick(colors.btnOk(), Qt::LeftButton);
    });
    EXPECT_EQ(prompts, std::vector<String>{U"Command highlight color"});
    // Back in the main window the caret blinks again, and its ticks paint the lines highlighted anew.
    w->activateWindow();
    field->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([this] { return highlightings > 0 && GreenPixels() > 0; }, 10000));
    Keep(QStringLiteral("OptionPanelColors.png"));
    // The shared definition keeps the change for every field until the program ends.
    for (const auto& c : ZUTAModule::gZUTAScriptDef->Contexts())
        if (c->Name() == U"Command") c->setHighlightColor(Color(0x0000C8));
}

TEST_F(OptionPanel, ColorsClosedWithoutAChangeDoesNotHighlightAgain) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return PixelsOf(Color(0x0000C8)) > 0; }, 10000));
    CountHighlighting();
    RunColors([](SyntaxColors& colors) { colors.Close(); });
    QTest::qWait(200);
    EXPECT_EQ(highlightings, 0);
}

TEST_F(OptionPanel, TheColoursWindowHasOnlyACloseBoxAndTheMenusOfferNothingBeyondIt) {
    const auto item = [](StringView name) { return MenuBar::Current()->FindItem(name); };
    const int windows = Window::WindowCount();
    RunColors([&](SyntaxColors& colors) {
        const Qt::WindowFlags flags = colors.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

        // The application's menus, in the window as every window here has them.
        auto* bar = qobject_cast<QMenuBar*>(colors.menuWidget());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->actions(), w->menuBar()->actions());
        EXPECT_EQ(colors.Height(), colors.ContentArea()->height()); // the bar is no part of the content

        // A person opens File: what would act on the waiting windows cannot be chosen.
        QAction* file = item(U"FileMenu")->qtAction();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == file->menu(); }, 5000));
        for (const char32_t* name : {U"FileNewWIndow", U"FileOpenFile", U"FileSave", U"FilePrint",
                                     U"FileQuit", U"EditUndo", U"EditCopy", U"EditSelectAll", U"FindFind"})
            EXPECT_FALSE(item(name)->Enabled()) << ToUtf8(name);
        EXPECT_FALSE(item(U"WindowMenu")->Item(0)->Enabled()) << "the document window's entry";
        QApplication::activePopupWidget()->close();
        QTest::keyClick(colors.definitionColors(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(Window::WindowCount(), windows + 1) << "Ctrl+N opened a window behind the modal one";
        EXPECT_TRUE(colors.grab().save(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/../OptionPanelColorsWindow.png")));
    });
    MenuBar::Current()->EnableMenuItems();
    EXPECT_TRUE(item(U"FileNewWIndow")->Enabled());
    EXPECT_TRUE(item(U"WindowMenu")->Item(0)->Enabled());
}

TEST_F(OptionPanel, TabMovesThroughTheVisibleControlsInTheirStoredOrder) {
    w->verticalSB()->setFocus();
    QTest::keyClick(w->verticalSB(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), field);
    w->horizontalSB()->setFocus();
    QTest::keyClick(w->horizontalSB(), Qt::Key_Tab); // the panel's controls are out of sight
    EXPECT_EQ(w->focusWidget(), w->EditField2());
    QTest::keyClick(w->EditField2(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), w->verticalSB());
    QTest::keyClick(w->verticalSB(), Qt::Key_Backtab);
    EXPECT_EQ(w->focusWidget(), w->EditField2());
    EXPECT_EQ(w->TabIndex(U"GroupBox1"), 53);
}
