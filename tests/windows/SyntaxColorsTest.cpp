// SyntaxColorsTest.cpp — the syntax-colours window on a small definition with nested contexts and
// a placeholder: the tree it lists, its size, the colours and styles it writes into the contexts,
// and "Save XML". The window is modal, so each test acts from inside its run.
#include "windows/SyntaxColors.h"

#include "highlight/HighlightTestSupport.h"
#include "platform/FolderItem.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/MessageDialog.h"
#include "platform/QtString.h"
#include "platform/ScreenSpace.h"
#include "platform/SelectColor.h"
#include "support/StartFolder.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

/// Comment holds Todo, which holds Urgent. Block and Late, made after the placeholders, take them
/// in after their own contexts: Block stays a folder that lists Inner alone, while Late, whose
/// listed contexts begin with the placeholders, is a plain row.
const String kNested = UR"(<?xml version="1.0" encoding="UTF-8"?>
<highlightDefinition version="1.2">
	<name>Nested</name>
	<contexts defaultColor="#0" caseSensitive="no">
		<highlightContext name="Comment" highlightColor="#8000" italic="true">
			<startRegEx>/\*</startRegEx>
			<endRegEx>\*/</endRegEx>
			<highlightContext name="Todo" highlightColor="#FF0000" bold="true">
				<startRegEx>\[</startRegEx>
				<endRegEx>\]</endRegEx>
				<highlightContext name="Urgent" highlightColor="#FF00FF" underline="true">
					<keywords>
						<string>NOW</string>
					</keywords>
				</highlightContext>
			</highlightContext>
		</highlightContext>
		<highlightContext name="Command" highlightColor="#FF" bold="true">
			<keywords>
				<string>MOVE</string>
			</keywords>
		</highlightContext>
	</contexts>
	<placeholders highlightColor="#800000" backgroundColor="#E0E0FF">&lt;#([^#]*)#&gt;</placeholders>
	<contexts>
		<highlightContext name="Block" highlightColor="#0">
			<startRegEx>\{</startRegEx>
			<endRegEx>\}</endRegEx>
			<highlightContext name="Inner" highlightColor="#10">
				<keywords>
					<string>IN</string>
				</keywords>
			</highlightContext>
		</highlightContext>
		<highlightContext name="Late" highlightColor="#20">
			<entryRegEx>late</entryRegEx>
		</highlightContext>
	</contexts>
</highlightDefinition>
)";

/// The rows the fixture lists, top to bottom, with whether each is a folder.
const std::vector<std::pair<String, bool>> kRows = {
    {U"Comment", true},       {U"Todo", true},  {U"Urgent", false}, {U"Command", false},
    {U"Placeholders", false}, {U"Block", true}, {U"Inner", false},  {U"Late", false},
};

std::shared_ptr<HighlightDefinition> Load(const String& xml) {
    auto d = std::make_shared<HighlightDefinition>();
    EXPECT_TRUE(d->loadFromXml(xml));
    return d;
}

class SyntaxColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        definition = Load(kNested);
        SetSelectColorResponder([this](Color& c, const String& prompt) {
            prompts.push_back(prompt);
            if (!answer) return false;
            c = *answer;
            return true;
        });
        MessageDialog::setResponder([this](const MessageDialog& d) {
            messages.push_back(d.Message());
            return d.ActionButton();
        });
    }
    void TearDown() override {
        SetSelectColorResponder(nullptr);
        MessageDialog::setResponder(nullptr);
        setSaveFolderItemResponder(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(startFolder.Added(), std::vector<std::string>()) << "left where the tests were started";
    }

    /// Shows a new window over `def` and runs `whileOpen` inside its modal run; the window is
    /// closed afterwards unless the callback closed it. What `show` returned.
    bool Run(const std::shared_ptr<HighlightDefinition>& def,
             const std::function<void(SyntaxColors&)>& whileOpen) {
        auto* w = new SyntaxColors();
        const QPointer<SyntaxColors> alive(w);
        QTimer::singleShot(0, w, [w, whileOpen] {
            whileOpen(*w);
            if (w->isVisible()) w->Close();
        });
        return w->show(def);
    }

    static std::vector<std::pair<String, bool>> Rows(Listbox& list) {
        std::vector<std::pair<String, bool>> rows;
        for (int r = 0; r < list.ListCount(); ++r) rows.emplace_back(list.Cell(r, 0), list.RowIsFolder(r));
        return rows;
    }

    static void Click(Listbox& list, int row, int column) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellBounds(row, column).center());
    }

    /// The middle of the check box of a cell, where the list's delegate looks for it.
    static QPoint CheckPoint(Listbox& list, int row, int column) {
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        option.rect = list.CellBounds(row, column);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }

    StartFolder startFolder;
    std::shared_ptr<HighlightDefinition> definition;
    std::optional<Color> answer;
    std::vector<String> prompts;
    std::vector<String> messages;
};

} // namespace

TEST_F(SyntaxColorsTest, ListsTheTreeWithEveryFolderOpenUnderTheDefinitionsName) {
    const bool changed = Run(definition, [](SyntaxColors& w) {
        Listbox& list = *w.definitionColors();
        EXPECT_EQ(Rows(list), kRows);
        for (int r = 0; r < list.ListCount(); ++r) {
            EXPECT_NE(list.Cell(r, 0), U"fieldwhitespace");
            if (list.RowIsFolder(r)) {
                EXPECT_TRUE(list.Expanded(r)) << r;
            }
        }
        // Styles stand in the check boxes; the heading is as stored.
        EXPECT_TRUE(list.CellCheck(0, 4));  // Comment italic
        EXPECT_TRUE(list.CellCheck(1, 3));  // Todo bold
        EXPECT_TRUE(list.CellCheck(2, 5));  // Urgent underlined
        EXPECT_FALSE(list.CellCheck(3, 4)); // Command not italic
        EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Context Name"));
        EXPECT_EQ(list.header()->sectionSize(1), 40);
        EXPECT_EQ(list.header()->sectionSize(5), 24);
        EXPECT_EQ(w.Title(), U"Nested");
        EXPECT_EQ(w.Height(), 24 * 8 + 76);
        EXPECT_EQ(list.height(), w.Height() - 52);
        EXPECT_EQ(list.verticalScrollBar()->maximum(), 0); // every row shows whole
        EXPECT_EQ(w.btnOk()->geometry(), QRect(145, w.Height() - 40, 80, 20));
        EXPECT_TRUE(w.isModal());
        // Kept beside the build's binaries so that a person can look at it.
        EXPECT_TRUE(
            w.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../SyntaxColors.png")));
    });
    EXPECT_FALSE(changed); // closed without a change
}

TEST_F(SyntaxColorsTest, AnEmptyDefinitionGivesTheBareWindow) {
    auto empty = std::make_shared<HighlightDefinition>();
    Run(empty, [](SyntaxColors& w) {
        EXPECT_EQ(w.definitionColors()->ListCount(), 0);
        EXPECT_EQ(w.Height(), 76);
        EXPECT_EQ(w.Title(), U"");
    });
}

TEST_F(SyntaxColorsTest, CollapsingAFolderShrinksTheWindowOnlyWhenTheTimerFires) {
    Run(definition, [](SyntaxColors& w) {
        Listbox& list = *w.definitionColors();
        // The folder's triangle sits in the indentation left of its name.
        const QRect name = list.CellBounds(1, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(name.left() - list.indentation() / 2, name.center().y()));
        EXPECT_EQ(list.ListCount(), 7); // Urgent has left the list
        EXPECT_FALSE(list.Expanded(1));
        EXPECT_EQ(w.Height(), 24 * 8 + 76); // not yet
        EXPECT_EQ(w.sizeTimer()->Mode(), Timer::kModeSingle);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Height() == 24 * 7 + 76; }, 10000));

        // Opened again, the folder lists its contents anew and the window grows at once.
        list.setExpanded(1, true);
        EXPECT_EQ(Rows(list), kRows);
        EXPECT_EQ(w.Height(), 24 * 8 + 76);
    });
}

TEST_F(SyntaxColorsTest, ATallTreeStopsAtTheScreenAndTheListScrolls) {
    String xml = U"<highlightDefinition><name>Tall</name><contexts>";
    for (int i = 0; i < 80; ++i)
        xml += U"<highlightContext name=\"c" + Str(i) + U"\" highlightColor=\"#0\"/>";
    xml += U"</contexts></highlightDefinition>";
    Run(Load(xml), [](SyntaxColors& w) {
        const int room = AvailableContentHeight(w);
        ASSERT_LT(room, 81 * 24 + 52);
        EXPECT_EQ(w.Height(), room);
        EXPECT_LE(w.btnOk()->geometry().bottom(), w.Height());
        EXPECT_LE(w.btnSave()->geometry().bottom(), w.Height());
        EXPECT_GT(w.definitionColors()->verticalScrollBar()->maximum(), 0);
    });
}

TEST_F(SyntaxColorsTest, AClickOnASwatchAsksForItsColourAndWritesItIntoTheContext) {
    answer = Color(0x123456);
    const bool changed = Run(definition, [this](SyntaxColors& w) {
        Listbox& list = *w.definitionColors();
        Click(list, 0, 1);
        Click(list, 3, 2);
        EXPECT_EQ(list.ListIndex(), 3); // the click still selects its row
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(prompts, (std::vector<String>{U"Comment highlight color", U"Command back color"}));
    const auto contexts = definition->Contexts();
    EXPECT_EQ(contexts[0]->HighlightColor(), Color(0x123456));
    EXPECT_EQ(contexts[1]->BackgroundColor(), Color(0x123456));
    EXPECT_TRUE(contexts[1]->HasBackgroundColor());
}

TEST_F(SyntaxColorsTest, ACancelledChooserChangesNothingAndBlackRemovesTheBackground) {
    const auto placeholder = definition->Contexts()[2];
    ASSERT_TRUE(placeholder->HasBackgroundColor());
    EXPECT_FALSE(Run(definition, [](SyntaxColors& w) { Click(*w.definitionColors(), 4, 2); }));
    EXPECT_TRUE(placeholder->HasBackgroundColor());

    answer = Color(0x000000);
    QImage cell;
    EXPECT_TRUE(Run(definition, [&cell](SyntaxColors& w) {
        Listbox& list = *w.definitionColors();
        Click(list, 4, 2);
        cell = list.viewport()->grab(list.CellBounds(4, 2)).toImage();
    }));
    EXPECT_FALSE(placeholder->HasBackgroundColor());
    // The cell now shows the diagonal line inside the frame: dark pixels off the frame's edges.
    ASSERT_FALSE(cell.isNull());
    EXPECT_EQ(QColor(cell.pixel(11 + 10, 2 + 10)).value() < 100, true);
    EXPECT_GT(QColor(cell.pixel(11 + 15, 2 + 5)).value(), 150);
}

TEST_F(SyntaxColorsTest, TogglingAStyleBoxChangesTheContext) {
    const auto contexts = definition->Contexts();
    const bool changed = Run(definition, [](SyntaxColors& w) {
        Listbox& list = *w.definitionColors();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckPoint(list, 3, 3)); // Command bold off
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckPoint(list, 3, 4)); // italic on
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckPoint(list, 0, 5)); // Comment underlined
    });
    EXPECT_TRUE(changed);
    EXPECT_FALSE(contexts[1]->Bold());
    EXPECT_TRUE(contexts[1]->Italic());
    EXPECT_TRUE(contexts[0]->Underline());
}

TEST_F(SyntaxColorsTest, OkClosesTheWindow) {
    QPointer<SyntaxColors> window;
    EXPECT_FALSE(Run(definition, [&window](SyntaxColors& w) {
        window = &w;
        QTest::mouseClick(w.btnOk(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // discarded once closed
}

TEST_F(SyntaxColorsTest, SaveXmlWritesADefinitionThatLoadsAgainTheSame) {
    QTemporaryDir dir;
    const FolderItemPtr file = FolderItem::FromPath(FromQString(dir.path()))->Child(U"out.xml");
    String offeredName;
    String offeredType;
    setSaveFolderItemResponder([&](StringView type, StringView name) {
        offeredType = String(type);
        offeredName = String(name);
        return file;
    });
    answer = Color(0xABCDEF);
    const bool changed = Run(definition, [](SyntaxColors& w) {
        Click(*w.definitionColors(), 1, 1); // Todo's colour changes before the save
        QTest::mouseClick(w.btnSave(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(offeredType, U"Text");
    EXPECT_EQ(offeredName, U"Nested_sdef.xml");
    EXPECT_TRUE(messages.empty());
    HighlightDefinition reread;
    ASSERT_TRUE(reread.loadFromXml(file));
    EXPECT_EQ(reread.toXml(), definition->toXml());
    for (const String line : {U"MOVE /* a [NOW] b */ late", U"{ IN MOVE }", U"x /* open"})
        EXPECT_EQ(HighlightLine(reread, line).runs, HighlightLine(*definition, line).runs) << ToUtf8(line);
    EXPECT_NE(IndexOf(reread.toXml(), U"#ABCDEF"), -1);
}

TEST_F(SyntaxColorsTest, AFailedSaveSaysErrorSavingAndKeepsWhatWasThere) {
    QTemporaryDir dir;
    const FolderItemPtr root = FolderItem::FromPath(FromQString(dir.path()));
    // A folder where the file should go cannot be replaced by it, and stays as it was.
    const FolderItemPtr occupied = root->Child(U"taken");
    occupied->CreateAsFolder();
    occupied->Child(U"keep.txt")->SaveBytes("kept");
    std::vector<FolderItemPtr> targets{root->Child(U"missing")->Child(U"out.xml"), occupied};
    setSaveFolderItemResponder([&](StringView, StringView) {
        const FolderItemPtr next = targets.front();
        targets.erase(targets.begin());
        return next;
    });
    Run(definition, [](SyntaxColors& w) {
        QTest::mouseClick(w.btnSave(), Qt::LeftButton);
        QTest::mouseClick(w.btnSave(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(messages, (std::vector<String>{U"Error saving", U"Error saving"}));
    EXPECT_EQ(occupied->Child(U"keep.txt")->ReadAllBytes(), "kept");
}

TEST_F(SyntaxColorsTest, ACancelledSaveDoesNothing) {
    setSaveFolderItemResponder([](StringView, StringView) { return FolderItemPtr(); });
    EXPECT_FALSE(Run(definition, [](SyntaxColors& w) { QTest::mouseClick(w.btnSave(), Qt::LeftButton); }));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SyntaxColorsTest, TabMovesThroughTheControlsInTheirStoredOrder) {
    Run(definition, [](SyntaxColors& w) {
        w.definitionColors()->setFocus();
        std::vector<QWidget*> visited;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
            visited.push_back(w.focusWidget());
        }
        EXPECT_EQ(visited, (std::vector<QWidget*>{w.btnOk(), w.btnSave(), w.definitionColors()}));
        EXPECT_EQ(w.TabIndex(U"btnSave"), 3);
    });
}
