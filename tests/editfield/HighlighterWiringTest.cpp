// HighlighterWiringTest.cpp — the field and its background highlighter: restarted by text changes,
// heard from through its messages, re-highlighting the lines a keystroke changes at once, and
// stopped for good when the field closes or goes away.
#include "../highlight/HighlightTestSupport.h"
#include "BlockDefinition.h"
#include "FieldFixture.h"

#include "highlight/HighlightDefinition.h"
#include "highlight/LineHighlighter.h"
#include "platform/FolderItem.h"

#include <filesystem>
#include <functional>
#include <QTest>

namespace {

std::shared_ptr<HighlightDefinition> ZutaDefinition() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))))
        return nullptr;
    return definition;
}

class Highlighting : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        definition = ZutaDefinition();
        ASSERT_TRUE(definition);
    }
    /// Lets the event loop run the highlighter and the message queue until the field says it is done.
    static bool WaitForCompletion(const EventLog& log, int count = 1) {
        return QTest::qWaitFor([&] { return log.Count("HighlightingComplete") >= count; }, 10000);
    }
    std::shared_ptr<HighlightDefinition> definition;
};

/// Every line of `field` starts where one walk of the whole text from the top leaves the line
/// above, and shows the runs that walk makes of it; the first line that does not is reported.
void ExpectEveryLineAsTheWalkFromTheTop(FieldProbe& field, const std::string& trace) {
    const auto table = field.lines();
    const auto definition = field.SyntaxDefinition();
    HighlightContext::Ptr open;
    for (int i = 0; i < table->Count(); ++i) {
        const auto line = table->getLine(i);
        const String text = field.TextStorage()->getText(line->offset(), line->length());
        const DocumentLine walked = WalkDocumentLine(*definition, text, open);
        if (line->StartContext != open || Runs(line->Segments()) != Runs(walked.segments)) {
            ADD_FAILURE() << trace << ": line " << i << " \"" << ToUtf8(text) << "\" starts in "
                          << (line->StartContext ? ToUtf8(line->StartContext->Name()) : "nothing")
                          << ", the walk from the top in " << (open ? ToUtf8(open->Name()) : "nothing");
            return;
        }
        open = walked.open;
    }
}

TEST_F(Highlighting, SettingTextRestartsHighlightingWhichRecordsSymbolLinesAndCompletes) {
    FieldProbe field;
    field.setSyntaxDefinition(definition);
    EventLog log;
    log.Attach(field);
    field.setText(U":start\rMOVE(1)\r:loop\rJUMP(loop)");
    EXPECT_EQ(log.Count("HighlightingComplete"), 0) << "completion is queued, not immediate";
    ASSERT_TRUE(WaitForCompletion(log));
    ASSERT_TRUE(field.CurrentDocumentSymbols);
    EXPECT_EQ(field.CurrentDocumentSymbols->Count(), 2);
    EXPECT_EQ(MessageCenter::ReceiverCount(field.highlighter()), 1) << "the field hears its highlighter";
}

TEST_F(Highlighting, TheLinesAKeystrokeChangesAtTheCaretAreHighlightedAtOnceRunningOrNot) {
    FieldProbe field;
    field.setSyntaxDefinition(definition);
    EventLog log;
    log.Attach(field);
    field.setText(U"MOVE(1)\rWAIT");
    ASSERT_EQ(field.highlighter()->State(), Thread::kStateRunning);
    field.setSelStart(8);
    field.Insert(8, U":");
    EXPECT_TRUE(field.lines()->getLine(1)->LineSymbols) << "the caret line, at once";

    ASSERT_TRUE(WaitForCompletion(log));
    ASSERT_EQ(field.highlighter()->State(), Thread::kStateNotRunning);
    field.setSelStart(0);
    field.Insert(0, U":");
    EXPECT_TRUE(field.lines()->getLine(0)->LineSymbols) << "idle: the caret line too, at once";
    EXPECT_EQ(field.highlighter()->State(), Thread::kStateRunning) << "started again by the edit";
    ASSERT_TRUE(WaitForCompletion(log, 2));

    // A line break at the caret: both halves at once. A paste of many lines waits.
    field.setSelStart(0);
    field.Insert(0, U"x");
    ASSERT_FALSE(field.lines()->getLine(0)->LineSymbols);
    field.Insert(1, U"\r");
    ASSERT_EQ(field.GetLine(1), U":MOVE(1)\r");
    EXPECT_TRUE(field.lines()->getLine(1)->LineSymbols) << "the new line, at once";
    ASSERT_TRUE(WaitForCompletion(log, 3));
    field.setSelStart(0);
    field.Insert(0, U":a\r:b\r:c\r");
    EXPECT_FALSE(field.lines()->getLine(1)->LineSymbols) << "three new lines wait for the background pass";
    ASSERT_TRUE(WaitForCompletion(log, 4));
    EXPECT_TRUE(field.lines()->getLine(1)->LineSymbols);
}

TEST_F(Highlighting, CloseKillsTheRunningHighlighterAndForgetsIt) {
    FieldProbe field;
    field.setSyntaxDefinition(definition);
    field.setText(U"MOVE(1)\rWAIT\r:here");
    const auto running = field.highlighter();
    ASSERT_EQ(running->State(), Thread::kStateRunning);
    field.Event_Close();
    EXPECT_EQ(running->State(), Thread::kStateNotRunning);
    EXPECT_EQ(MessageCenter::ReceiverCount(running), 0);
    EXPECT_NE(field.highlighter(), running) << "a later use makes a new one";
}

TEST_F(Highlighting, AFieldDestroyedWhileItsHighlighterWorksIsNeverCalledAgain) {
    std::shared_ptr<LineHighlighter> survivor;
    {
        FieldProbe field;
        field.setSyntaxDefinition(definition);
        String text;
        for (int i = 0; i < 3000; ++i) text += U":l" + Str(i) + U"\rMOVE(" + Str(i) + U")\r";
        field.setText(text);
        survivor = field.highlighter();
        QTest::qWait(5); // a slice or two of highlighting
    }
    EXPECT_EQ(survivor->State(), Thread::kStateNotRunning);
    QTest::qWait(120); // queued messages and any later slices find nobody
    SUCCEED();
}

TEST_F(Highlighting, SettingTheSameTextAgainKillsTheOldRunAndStartsAFreshOne) {
    FieldProbe field;
    field.setSyntaxDefinition(definition);
    EventLog log;
    log.Attach(field);
    field.setText(U":a\rMOVE(1)");
    field.setText(U"WAIT\r:b");
    ASSERT_TRUE(WaitForCompletion(log));
    ASSERT_TRUE(field.CurrentDocumentSymbols);
    EXPECT_TRUE(field.CurrentDocumentSymbols->Contains(field.lines()->getLine(1).get()));
}

TEST_F(Highlighting, ALineBelongsToItsOwnSymbolUntilTheHighlighterFindsBlocksThenToItsBlocks) {
    FieldProbe field;
    field.setSyntaxDefinition(definition); // the shipped definition marks no blocks
    EventLog log;
    log.Attach(field);
    field.setText(U":proc\rBEGIN\rMOVE(1)\rEND\rWAIT");
    ASSERT_TRUE(WaitForCompletion(log));
    ASSERT_TRUE(field.SymbolAtLine(0));
    EXPECT_EQ(field.SymbolAtLine(0)->Name, U"proc");
    for (int line : {1, 2, 3, 4}) EXPECT_FALSE(field.SymbolAtLine(line)) << line;

    // The same text under a definition with block markers: the lines inside the block and its
    // marks take the symbol above the block's opening line.
    const auto blocks = ZutaWithBlockMarkers();
    ASSERT_TRUE(blocks);
    field.setSyntaxDefinition(blocks);
    ASSERT_TRUE(WaitForCompletion(log, 2));
    for (int line : {1, 2, 3}) {
        const auto symbol = field.SymbolAtLine(line);
        ASSERT_TRUE(symbol) << line;
        EXPECT_EQ(symbol->Name, U"proc") << line;
    }
    EXPECT_FALSE(field.SymbolAtLine(4));
}

} // namespace

namespace {

TEST_F(Highlighting, PendingLinesMoveWithLinesAddedAboveThemBeforeTheyAreHighlighted) {
    FieldProbe field;
    field.setSyntaxDefinition(definition);
    EventLog log;
    log.Attach(field);
    String text;
    for (int i = 0; i < 20; ++i) text += U"MOVE(1)\r";
    field.setText(text);
    field.Insert(0, U"\r\r\r\r\r"); // before the highlighter had a slice
    ASSERT_TRUE(WaitForCompletion(log));
    const auto table = field.lines();
    for (int i = 0; i < table->Count(); ++i) {
        const auto line = table->getLine(i);
        if (line->length() > 1) {
            EXPECT_FALSE(line->Segments().empty()) << "line " << i << " was never highlighted";
        }
    }
}

} // namespace

namespace {

TEST_F(Highlighting, ACommentCarriedDownKeepsToItsLinesWhenLinesAreRemovedOrAddedAtAYield) {
    const auto commented = ZutaWithBlockMarkers(true);
    ASSERT_TRUE(commented);
    const struct SliceKept {
        int slice = Thread::SliceMicroseconds();
        ~SliceKept() { Thread::setSliceMicroseconds(slice); }
    } kept;
    struct Shape {
        const char* what;
        std::function<void(FieldProbe&, int walked)> edit; /// `walked`: the last line carried
        int lines;                                         /// in the table afterwards
    };
    const Shape shapes[] = {
        {"lines 0 and 1 removed", [](FieldProbe& f, int) { f.Remove(0, f.CharPosAtLineNum(2), false); }, 58},
        {"two lines added at the top", [](FieldProbe& f, int) { f.Insert(0, U"\r\r"); }, 62},
        {"the lines around the walk's place removed",
         [](FieldProbe& f, int walked) {
             const int from = f.CharPosAtLineNum(walked);
             f.Remove(from, f.CharPosAtLineNum(walked + 3) - from, false);
         },
         57},
    };
    for (const auto& shape : shapes) {
        // The edit comes after the walk has carried the comment over 1, 2, ... lines.
        for (int carried = 1; carried <= 8; ++carried) {
            const std::string trace =
                std::string(shape.what) + " after " + std::to_string(carried) + " lines";
            FieldProbe field;
            field.setSyntaxDefinition(commented);
            EventLog log;
            log.Attach(field);
            String text;
            for (int i = 0; i < 60; ++i) text += U"MOVE(" + Str(i) + U")" + (i < 59 ? U"\r" : U"");
            field.setText(text);
            ASSERT_TRUE(WaitForCompletion(log)) << trace;

            Thread::setSliceMicroseconds(0); // every yield point switches: the edit lands between lines
            field.setSelStart(field.CharPosAtLineNum(59)); // far from the comment, which waits for the thread
            field.Insert(field.CharPosAtLineNum(2), U"/*");
            const auto table = field.lines();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return table->getLine(2 + carried)->StartContext != nullptr; }, 10000))
                << trace;
            ASSERT_EQ(field.highlighter()->State(), Thread::kStateRunning) << trace;
            ASSERT_EQ(table->getLine(59)->StartContext, nullptr) << trace << ": the walk is still on its way";
            shape.edit(field, 2 + carried);
            Thread::setSliceMicroseconds(kept.slice);

            ASSERT_TRUE(WaitForCompletion(log, 2)) << trace;
            ASSERT_EQ(table->Count(), shape.lines) << trace;
            ExpectEveryLineAsTheWalkFromTheTop(field, trace);
        }
    }
}

} // namespace
