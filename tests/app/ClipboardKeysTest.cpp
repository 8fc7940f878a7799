// ClipboardKeysTest.cpp — Copy, Cut and Paste typed into the main window's field: other programs
// get lines that end in LF and give lines that end in LF or CR LF, which arrive as the document's
// CR; text that stays inside the program comes back exactly as it left.
#include "OpenWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace {
class ClipboardKeys : public OpenWindowFixture {
protected:
    void Key(Qt::Key key) const { QTest::keyClick(field, key, Qt::ControlModifier); }
    /// The system clipboard's plain text, as other programs read it.
    static std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
    void Select(int start, int length) const {
        field->setSelStart(start);
        field->setSelLength(length);
    }
};
} // namespace

TEST_F(ClipboardKeys, CopyAndCutHandOtherProgramsLinesEndingInLF) {
    field->setText(U"MOVE(1)\rWAIT(2)\rEND");
    Select(0, 15); // the first two lines and the break between them
    Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "MOVE(1)\nWAIT(2)");
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAIT(2)\rEND");

    QGuiApplication::clipboard()->clear();
    Select(8, 11); // "WAIT(2)\rEND"
    Key(Qt::Key_X);
    EXPECT_EQ(ClipboardText(), "WAIT(2)\nEND");
    EXPECT_EQ(field->Text(), U"MOVE(1)\r");
}

TEST_F(ClipboardKeys, PastedLinesFromOtherProgramsEndInCR) {
    struct Case {
        const char* clipboard;
        const char32_t* pasted;
    };
    const Case cases[] = {
        {"A\nB\r\nC", U"A\rB\rC"},
        {"A\rB", U"A\rB"}, // a lone CR stays one
        {"\r\n\n\r\r\n", U"\r\r\r\r"},
        {"WAIT(1)\r\r\nEND\n", U"WAIT(1)\r\rEND\r"},
    };
    for (const Case& c : cases) {
        field->setText(U"");
        QGuiApplication::clipboard()->setText(QString(c.clipboard));
        Key(Qt::Key_V);
        EXPECT_EQ(field->Text(), c.pasted) << c.clipboard;
    }
}

TEST_F(ClipboardKeys, TextCopiedAndPastedInsideTheProgramComesBackAsItWas) {
    const String text = U"a\nb\r\nc\rd"; // breaks no document opened from a file has, but kept
    field->setText(text);
    Key(Qt::Key_A);
    Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "a\nb\nc\nd");
    Key(Qt::Key_Down); // to the end, where the copy goes
    ASSERT_EQ(field->SelStart(), field->TextLength());
    Key(Qt::Key_V);
    EXPECT_EQ(field->Text(), text + text);
}
