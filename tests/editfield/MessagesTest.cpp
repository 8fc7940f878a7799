// MessagesTest.cpp — what the field does with its line table's messages and the lines that hold
// symbols, how it installs a syntax definition, and that strangers' messages are ignored.
#include "FieldFixture.h"

#include "highlight/HighlightDefinition.h"
#include "text/Message.h"

namespace {

using Messages = FieldTest;

// Builds a message that passes `sender` as both constructor arguments. It stores `code` under info
// key 1 and `info2` under key 2, which are the two values the tests vary.
std::shared_ptr<Message> MessageFrom(const MessageObject& sender, int code, int info2) {
    auto message = std::make_shared<Message>(sender, sender);
    message->addInfo(1, code);
    message->addInfo(2, info2);
    return message;
}

// Codes 0 to 4 come from two senders the field must not act on: an object it has never seen, and
// the line table of a different field. None of them may add an entry to the log.
TEST_F(Messages, AMessageFromAnUnknownSenderIsIgnored) {
    FieldProbe field;
    field.setText(U"a\rb");
    FieldProbe other;
    other.setText(U"x");
    EventLog log;
    log.Attach(field);
    // A fresh object that no field holds, used only as a sender identity.
    const auto stranger = std::make_shared<int>(0);
    for (int code = 0; code < 5; ++code) {
        field.receiveMessage(MessageFrom(stranger, code, 0));
        field.receiveMessage(MessageFrom(other.lines(), code, 0)); // another field's line table
    }
    EXPECT_TRUE(log.entries.empty());
}

// One edit adds two delimiters to a one-line text. The event must carry the table's total after
// the edit, 1 + 2 = 3, and must come exactly once.
TEST_F(Messages, ALineCountChangeReachesTheContainerWithTheTablesCount) {
    FieldProbe field;
    field.setText(U"one");
    EventLog log;
    log.Attach(field);
    field.Insert(3, U"\rtwo\rthree");
    EXPECT_EQ(log.Count("LineCountChanged(3)"), 1);
}

TEST_F(Messages, LoadingWithoutADefinitionRecordsNoPendingLinesButEditsDo) {
    FieldProbe field;
    field.setText(U"a\rb\rc");
    EXPECT_EQ(field.modifiedLines()->RangeCount(), 0);
    field.Insert(0, U"x");
    EXPECT_TRUE(field.modifiedLines()->containsLine(0));
}

// Because the definition is installed before the text, every line of the three-line text starts
// out pending.
TEST_F(Messages, LoadingWithADefinitionRecordsEveryLineAsPending) {
    FieldProbe field;
    field.setSyntaxDefinition(std::make_shared<HighlightDefinition>());
    field.setText(U"a\rb\rc");
    for (int line = 0; line < 3; ++line) EXPECT_TRUE(field.modifiedLines()->containsLine(line)) << line;
}

TEST_F(Messages, HighlightedLinesWithSymbolsAreRecordedOnceAndLeaveWhenTheirSymbolsGo) {
    FieldProbe field;
    field.setText(U":start\rMOVE(1)\r:loop\rJUMP(loop)");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    for (int line = 0; line < 4; ++line) field.LineHighlighted(line);
    field.LineHighlighted(0);
    ASSERT_TRUE(field.CurrentDocumentSymbols);
    EXPECT_EQ(field.CurrentDocumentSymbols->Count(), 2);

    field.Remove(0, 6, false); // the first line loses its text, and with it its symbol
    EXPECT_FALSE(field.CurrentDocumentSymbols->Contains(field.lines()->getLine(0).get()));
    EXPECT_EQ(field.CurrentDocumentSymbols->Count(), 1);
}

// Nothing was highlighted, so the symbol table is never created. An edit must not create it
// either.
TEST_F(Messages, RemovingSymbolsOfLinesNotRecordedChangesNothing) {
    FieldProbe field;
    field.setText(U"plain\rtext");
    field.Remove(0, 2, false);
    EXPECT_FALSE(field.CurrentDocumentSymbols);
}

TEST_F(Messages, ClearingTheDefinitionUnfoldsForgetsPendingLinesAndSymbolsAndCompletesAtOnce) {
    FieldProbe field;
    field.setText(U"BEGIN\r:inner\rEND\rafter");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.LineHighlighted(1);
    ASSERT_EQ(field.lines()->toggleLineFolding(0), 0);
    ASSERT_FALSE(field.lines()->getLine(1)->visible);
    field.Insert(field.TextLength(), U"x");
    ASSERT_GT(field.modifiedLines()->RangeCount(), 0);

    EventLog log;
    log.Attach(field);
    field.setSyntaxDefinition(nullptr);
    EXPECT_TRUE(field.lines()->getLine(1)->visible);
    EXPECT_FALSE(field.lines()->getLine(0)->folded);
    EXPECT_EQ(field.CurrentDocumentSymbols->Count(), 0);
    EXPECT_EQ(log.Count("HighlightingComplete"), 1);
    EXPECT_EQ(field.VisibleLineRange()->length(), -1);
}

// Installing a definition only marks lines pending. The completion event must not be raised in the
// same call.
TEST_F(Messages, InstallingADefinitionDoesNotCompleteAtOnce) {
    FieldProbe field;
    field.setText(U"a");
    EventLog log;
    log.Attach(field);
    field.setSyntaxDefinition(std::make_shared<HighlightDefinition>());
    EXPECT_EQ(log.Count("HighlightingComplete"), 0);
    EXPECT_TRUE(field.modifiedLines()->containsLine(0)) << "every line is pending";
}

} // namespace
