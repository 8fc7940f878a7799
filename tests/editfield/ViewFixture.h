// ViewFixture.h — a shown field in known colours and a fixed-pitch font, its painter's surfaces
// in reach, the marker pictures from the source tree, and a log of what each paint repainted (the
// lines PaintBelowLine was raised for) and how often the field painted (PaintOver).
#pragma once
#include "FieldFixture.h"

#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/PictureItems.h"
#include "highlight/LineHighlighter.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <filesystem>
#include <QTest>
#include <vector>

class ViewProbe : public FieldProbe {
public:
    using ScriptEditField::BackBuffer;
    using ScriptEditField::BookmarkTable;
    using ScriptEditField::CalculateMaxHorizontalSB;
    using ScriptEditField::CalculateMaxVerticalSB;
    using ScriptEditField::changeScrollValues;
    using ScriptEditField::DrawContents;
    using ScriptEditField::FoldingOffset;
    using ScriptEditField::lastLongestLinePixels;
    using ScriptEditField::LineNumOffset;
    using ScriptEditField::linesOnScreen;
    using ScriptEditField::offsetForXPos;
    using ScriptEditField::PageDown;
    using ScriptEditField::PageUp;
    using ScriptEditField::ReleaseSharedPictures;
    using ScriptEditField::ScrollEnd;
    using ScriptEditField::ScrollHome;
    using ScriptEditField::Surface;
    using ScriptEditField::TextHeight;
    using ScriptEditField::ViewToCharPos;
    using ScriptEditField::XposForOffset;
    using ScriptEditField::XYAtCharPos;

    [[nodiscard]] static std::shared_ptr<Picture> StartMarker() { return BlockStartImage(); }
    /// A point inside the character at `pos`, nearer its left edge: a click or a drop there lands
    /// before it.
    [[nodiscard]] QPoint At(int pos) {
        int x = 0;
        int y = 0;
        XYAtCharPos(pos, x, y);
        return {x + 1, y - TextHeight() / 2};
    }
};

/// The pixel at (x, y) of a picture.
inline Color PixelAt(const std::shared_ptr<Picture>& picture, int x, int y) {
    return Color(picture->ToQImage().pixel(x, y) & 0xFFFFFF);
}

/// "MOVE(1)\rMOVE(2)\r…" with `count` lines, the last without a line end.
inline String NumberedLines(int count) {
    String text;
    for (int i = 1; i <= count; ++i) text += U"MOVE(" + Str(i) + U")" + (i < count ? U"\r" : U"");
    return text;
}

class ViewTest : public FieldTest {
protected:
    static constexpr Color kBack = Color(0xFFFFFF);
    static constexpr Color kGutter = Color(0xD0D0D0);
    static constexpr Color kSeparator = Color(0x808080);
    static constexpr Color kSelection = Color(0x3366FF);
    static constexpr Color kDirty = Color(0xFF9999);

    void SetUp() override {
        FieldTest::SetUp();
        PictureItems::setLoader([](const String& name) {
            const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../resources";
            return Picture::Open(ToUtf32((folder / ToUtf8(name)).lexically_normal().string()));
        });
        ViewProbe::ReleaseSharedPictures();
    }
    void TearDown() override {
        PictureItems::setLoader(nullptr);
        ViewProbe::ReleaseSharedPictures();
        FieldTest::TearDown();
    }

    /// The field's look: a fixed-pitch font, line numbers, distinct colours.
    static void Style(ViewProbe& field) {
        field.setTextFont(U"DejaVu Sans Mono");
        field.setTextSize(12);
        field.setDisplayLineNumbers(true);
        field.setBackColor(kBack);
        field.setGutterBackgroundColor(kGutter);
        field.setGutterSeparationLineColor(kSeparator);
        field.setLineNumbersColor(Color(0x000000));
        field.setTextSelectionColor(kSelection);
        field.setCaretColor(Color(0xFF0000));
    }

    /// Shows `field` at w × h with `text`, lets its highlighter finish, and starts the logs.
    void Show(ViewProbe& field, const String& text, int w = 400, int h = 300) {
        Style(field);
        field.resize(w, h);
        field.setText(text);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        Settle(field);
        Record(field);
    }

    /// Runs the event loop until the highlighter has gone through every pending line.
    static void Settle(ViewProbe& field) {
        bool done = false;
        field.events.HighlightingComplete = [&done] { done = true; };
        if (field.highlighter()->State() == Thread::kStateRunning) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << "highlighting ends";
        }
        QTest::qWait(20);
        field.events.HighlightingComplete = nullptr;
    }

    /// Logs the lines each paint repaints and counts the paints.
    void Record(ViewProbe& field) {
        field.events.PaintBelowLine = [this](int line, Graphics&, int, int, int, int) {
            repainted.push_back(line);
        };
        field.events.PaintOver = [this](Graphics&) { ++paints; };
        Forget();
    }
    void Forget() {
        repainted.clear();
        paints = 0;
    }

    std::vector<int> repainted;
    int paints = 0;
};
