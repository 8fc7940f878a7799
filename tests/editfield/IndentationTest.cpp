// IndentationTest.cpp — the indentation a new line takes from the line above (plus or minus the
// block-start marker's step), a block-end line put back to its opening line's indentation as it is
// typed, and re-indenting ranges with the caret kept on its character.
#include "KeyFixture.h"

#include "highlight/HighlightDefinition.h"

namespace {

/// A definition whose blocks open with a line ending in "{" (indent step `step`) and close with
/// a line starting with "}".
std::shared_ptr<HighlightDefinition> Braces(int step) {
    auto d = std::make_shared<HighlightDefinition>();
    const bool loaded = d->loadFromXml(
        U"<highlightDefinition version=\"1.2\"><name>t</name><blockStartMarker indent=\"" + Str(step) +
        U"\">\\{\\s*$</blockStartMarker><blockEndMarker>^\\s*\\}</blockEndMarker>"
        U"<contexts defaultColor=\"#0\" caseSensitive=\"no\"/></highlightDefinition>");
    EXPECT_TRUE(loaded);
    return d;
}

class IndentTest : public KeyTest {
protected:
    /// `text` with the caret at its end, highlighted with `definition` (nil for none).
    void LoadAtEnd(const String& text, const std::shared_ptr<HighlightDefinition>& definition) {
        field->setSyntaxDefinition(definition);
        Load(text, static_cast<int>(text.size()));
        if (definition) field->HighlightAll(definition);
    }
};

TEST_F(IndentTest, IndentStringsAreTabs) {
    EXPECT_EQ(field->indentStr(0), U"");
    EXPECT_EQ(field->indentStr(-2), U"");
    EXPECT_EQ(field->indentStr(3), U"\t\t\t");
}

TEST_F(IndentTest, ReturnIndentsTheNewLineLikeTheLineAboveWithTheBlocksStep) {
    struct Case {
        String above;
        int step; // 0: no definition
        String indent;
    };
    const Case cases[] = {
        {U"\tMOVE(1,X)", 0, U"\t"}, {U"    MOVE(1,X)", 0, U"    "}, // spaces are copied, no tab is added
        {U"  \t", 0, U"  \t"},                                      // a line of only whitespace
        {U"MOVE(1,X)", 0, U""},     {U"\tif {", 1, U"\t\t"},        {U"\t\tif {", -1, U"\t"},
        {U"\t\tif {", -3, U""},     {U"\tplain", 1, U"\t"}, // no block start: only the copy
    };
    for (const Case& c : cases) {
        LoadAtEnd(c.above, c.step == 0 ? nullptr : Braces(c.step));
        Key(Qt::Key_Return);
        EXPECT_EQ(field->Text(), c.above + U"\r" + c.indent) << ToUtf8(c.above) << " step " << c.step;
        EXPECT_EQ(field->CaretPos(), field->TextLength()) << ToUtf8(c.above);
        field->Undo(); // the Return and its indentation are one step back
        EXPECT_EQ(field->Text(), c.above) << ToUtf8(c.above);
    }
}

TEST_F(IndentTest, IndentNewLineReportsWhatItInserted) {
    LoadAtEnd(U"\tx\r", nullptr);
    EXPECT_EQ(field->IndentNewLine(1, field->lines()->getLine(1), true), 1);
    EXPECT_EQ(field->CaretPos(), 4);
    LoadAtEnd(U"\t\tif {\r", Braces(-3));
    EXPECT_EQ(field->IndentNewLine(1, field->lines()->getLine(1), true), 0);
    EXPECT_EQ(field->Text(), U"\t\tif {\r");
    EXPECT_EQ(field->IndentNewLine(0, field->lines()->getLine(0), true), 0); // no line above
}

TEST_F(IndentTest, WithAutoIndentOffReturnInsertsOnlyTheLineEnd) {
    field->AutoIndentNewLines = false;
    LoadAtEnd(U"\t\tif {\r\t\t\tx\r\t\t\t", Braces(1));
    Key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), U"\t\tif {\r\t\t\tx\r\t\t\t\r");
    field->setSelStart(field->TextLength() - 1);
    Type("}");
    EXPECT_EQ(field->Text(), U"\t\tif {\r\t\t\tx\r\t\t\t}\r");
}

TEST_F(IndentTest, TypingABlockEndPutsTheLineBackToItsOpeningLine) {
    LoadAtEnd(U"\tif {", Braces(1));
    Key(Qt::Key_Return);
    Type("MOVE");
    Key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), U"\tif {\r\t\tMOVE\r\t\t");
    Type("}");
    EXPECT_EQ(field->Text(), U"\tif {\r\t\tMOVE\r\t}");
    EXPECT_EQ(field->CaretPos(), field->TextLength()); // still right after the "}"
    Type(" ok");
    EXPECT_EQ(field->Text(), U"\tif {\r\t\tMOVE\r\t} ok");
}

TEST_F(IndentTest, BlockEndLinesTakeTheirOpeningLinesIndentation) {
    struct Case {
        String text;
        int expected;
        String after;
    };
    const Case cases[] = {
        {U"\tif {\r\t\t}", 1, U"\tif {\r\t}"},
        {U"if {\r\t\t}", 0, U"if {\r}"},                               // no indentation: removed, result 0
        {U"\tif {\r\t}", 0, U"\tif {\r\t}"},                           // already right
        {U"x\r\t\t}", 0, U"x\r\t\t}"},                                 // no opening line
        {U"\tif {\r\t\tif {\r}\r}", 2, U"\tif {\r\t\tif {\r\t\t}\r}"}, // the nested block's end
    };
    for (const Case& c : cases) {
        LoadAtEnd(c.text, Braces(1));
        const int line = c.text == cases[4].text ? 2 : 1;
        const int caret = field->CharPosAtLineNum(line) + static_cast<int>(field->GetLine(line).size());
        field->setSelStart(caret);
        const int before = field->TextLength();
        EXPECT_EQ(field->IndentBlockEndLine(line, true), c.expected) << ToUtf8(c.text);
        EXPECT_EQ(field->Text(), c.after) << ToUtf8(c.text);
        EXPECT_EQ(field->CaretPos(), caret + field->TextLength() - before) << ToUtf8(c.text);
    }
    field->AutoIndentNewLines = false;
    LoadAtEnd(U"\tif {\r\t\t}", Braces(1));
    EXPECT_EQ(field->IndentBlockEndLine(1, true), 0);
    EXPECT_EQ(field->Text(), U"\tif {\r\t\t}");
    field->AutoIndentNewLines = true;
    LoadAtEnd(U"\tif {\r\t\t}", nullptr); // without a definition there are no blocks
    EXPECT_EQ(field->IndentBlockEndLine(1, true), 0);
}

TEST_F(IndentTest, ReindentingARangePropagatesDownAndKeepsTheCaretOnItsCharacter) {
    LoadAtEnd(U"  a {\rb\r   c\r}\rd", Braces(1));
    field->setSelStart(field->TextLength() - 1); // before "d"
    field->ReindentText();
    EXPECT_EQ(field->Text(), U"  a {\r  \tb\r  \tc\r  }\r  d");
    EXPECT_EQ(ToUtf8(field->TextStorage()->getCharAt(field->CaretPos())), "d");

    // A caret inside a re-indented line stays before the same character.
    LoadAtEnd(U"x {\r   yz", Braces(1));
    field->setSelStart(field->TextLength() - 1); // before "z"
    field->ReindentText(1, 1);
    EXPECT_EQ(field->Text(), U"x {\r\tyz");
    EXPECT_EQ(ToUtf8(field->TextStorage()->getCharAt(field->CaretPos())), "z");

    // From line 0, line 0 is left as it is.
    LoadAtEnd(U"   first\rsecond", nullptr);
    field->ReindentText(0, 1);
    EXPECT_EQ(field->Text(), U"   first\r   second");
}

TEST_F(IndentTest, AReadOnlyFieldIsNotReindentedAndItsCaretStays) {
    LoadAtEnd(U"\tif {\r\t\t}\rx", Braces(1));
    field->setSelStart(3);
    field->setReadOnly(true);
    ResetBeepCount();
    field->ReindentText();
    EXPECT_EQ(field->Text(), U"\tif {\r\t\t}\rx");
    EXPECT_GE(BeepCount(), 2);
    EXPECT_EQ(field->CaretPos(), 3);

    LoadAtEnd(U"\tx", nullptr);
    field->setReadOnly(true);
    Key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), U"\tx");
    EXPECT_EQ(field->CaretPos(), 2);
}

} // namespace
