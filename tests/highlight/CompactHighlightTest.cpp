// CompactHighlightTest.cpp — a line keeps only what its highlight started from and left open, and
// makes its segments again when they are wanted. After random edits, with the background
// highlighter working in between and lines painted and read at random moments, every line must
// show and paint exactly what one full walk of the final text makes.
#include "highlight/HighlightedField.h"
#include "highlight/LineHighlighter.h"
#include "HighlightTestSupport.h"
#include "platform/RecordingGraphics.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"
#include "text/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>
#include <random>
#include <sstream>

namespace {

/// Multi-line comments with a background and styled words inside, strings, placeholders with a
/// label, line comments, keywords, numbers, block markers and symbols: everything whose state
/// crosses a line end or lives beside the segments.
const String kDefinition = UR"(<?xml version="1.0" encoding="UTF-8"?>
<highlightDefinition version="1.2">
	<name>Compact</name>
	<blockStartMarker indent="2">\{\s*$</blockStartMarker>
	<blockEndMarker>^\s*\}</blockEndMarker>
	<symbols>
		<symbol type="label">
			<entryRegEx>(?&lt;=^:)\w+</entryRegEx>
		</symbol>
	</symbols>
	<placeholders highlightColor="#800000" backgroundColor="#E0E0FF" bold="true">&lt;#([^#]*)#&gt;</placeholders>
	<contexts defaultColor="#101010" caseSensitive="no">
		<highlightContext name="Comment" highlightColor="#8000" backgroundColor="#FFFFE0" italic="true">
			<startRegEx>/\*</startRegEx>
			<endRegEx>\*/</endRegEx>
			<highlightContext name="Todo" highlightColor="#FF0000" bold="true" underline="true">
				<keywords>
					<string>TODO</string>
				</keywords>
			</highlightContext>
		</highlightContext>
		<highlightContext name="String" highlightColor="#A000A0">
			<startRegEx>"</startRegEx>
			<endRegEx>"</endRegEx>
		</highlightContext>
		<highlightContext name="Line comment" highlightColor="#2E7D32">
			<entryRegEx>;[^\r\n]*</entryRegEx>
		</highlightContext>
		<highlightContext name="Command" highlightColor="#FF" bold="true">
			<keywords>
				<string>MOVE</string>
				<string>WAIT</string>
			</keywords>
		</highlightContext>
		<highlightContext name="Number" highlightColor="#B35900">
			<entryRegEx>-?\d+</entryRegEx>
		</highlightContext>
	</contexts>
</highlightDefinition>)";

const String kPieces[] = {U"MOVE(1,-2)", U"\r",      U"\r",    U"/*",      U"*/",   U" TODO ",
                          U"; note",     U"<#arg#>", U"\"s",   U"\"",      U"\t",   U"  ",
                          U"{",          U"}",       U":L1\r", U"WAIT 30", U"\r\n", U"x"};

/// The field as the highlighter sees it: no lines on screen, folding off.
class StandInField : public HighlightedField {
public:
    explicit StandInField(std::shared_ptr<LineManager> table) : table(std::move(table)) {}
    bool EnableLineFoldings() override { return false; }
    std::shared_ptr<ModifiedLineRange> VisibleLineRange() override { return nullptr; }
    void InvalidateLine(int) override {}
    std::shared_ptr<LineManager> lines() override { return table; }
    std::shared_ptr<LineHighlighter> highlighter() override { return nullptr; }

    std::shared_ptr<LineManager> table;
};

/// Keeps the pending lines as the field does: changed lines are added, moved lines followed.
class PendingKeeper : public MessageReceiver {
public:
    explicit PendingKeeper(std::shared_ptr<ModifiedLineRangeManager> pending) : pending(std::move(pending)) {}
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        if (message->InfoInt(1) == kLineChangedRange)
            pending->AddRange(std::make_shared<ModifiedLineRange>(message->InfoInt(2), message->InfoInt(3)));
        else if (message->InfoInt(1) == kLinesMoved)
            pending->LinesMoved(message->InfoInt(2), message->InfoInt(3));
    }
    std::shared_ptr<ModifiedLineRangeManager> pending;
};

/// Paints the segments it is given, as a line that keeps them would.
class GivenSegmentsLine : public TextLine {
public:
    GivenSegmentsLine(const TextLine& like, SegmentList segments, bool coloured)
        : TextLine(like.offset(), like.length(), like.delimiterLength, like.TabWidth()) {
        words() = std::move(segments);
        highlighted = coloured;
    }
};

std::string Painted(TextLine& line, const GapBuffer& buffer) {
    RecordingGraphics g;
    line.Paint(buffer, g, 4, 12, Color(0x333333), true, 0, 0, true);
    std::ostringstream out;
    for (const auto& call : g.Calls()) out << call << "\n";
    return out.str();
}

class CompactHighlight : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::ResetForTesting();
        slice = Thread::SliceMicroseconds();
        Thread::setSliceMicroseconds(0); // every yield point switches: the threads interleave most
        ASSERT_TRUE(definition->loadFromXml(kDefinition));
        MessageCenter::registerForMessage(keeper, table);
    }
    void TearDown() override {
        if (highlighter) highlighter->Kill();
        Thread::setSliceMicroseconds(slice);
        MessageCenter::ResetForTesting();
    }

    void Replace(int at, int count, const String& text) {
        buffer->replace(at, count, text);
        table->replace(at, count, text);
    }
    void KeepHighlighting() {
        if (!highlighter) {
            highlighter = std::make_shared<LineHighlighter>(field, definition, pending, buffer, table);
        } else if (highlighter->State() == Thread::kStateNotRunning && pending->RangeCount() > 0) {
            highlighter->Run();
        }
    }
    bool Settle() {
        return QTest::qWaitFor(
            [this] {
                KeepHighlighting();
                return highlighter->State() == Thread::kStateNotRunning && pending->RangeCount() == 0;
            },
            20000);
    }

    /// Every line against one walk of the whole text from the top.
    void ExpectEveryLineAsTheFullWalk(const std::string& trace) {
        HighlightContext::Ptr open;
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            const String text = buffer->getText(line->offset(), line->length());
            SCOPED_TRACE(trace + " line " + std::to_string(i) + " \"" + ToUtf8(text) + "\"");
            EXPECT_EQ(line->StartContext, open);
            const DocumentLine walked = WalkDocumentLine(*definition, text, open);
            if (!text.empty()) {
                EXPECT_EQ(line->Context, walked.open);
            }
            EXPECT_EQ(Runs(line->Segments()), Runs(walked.segments));
            EXPECT_EQ(line->HasPlaceholders(), !walked.placeholders.empty());
            for (const auto& p : walked.placeholders) {
                const auto found = line->PlaceholderForOffset(line->offset() + p->offset() + 1);
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->offset(), p->offset());
                EXPECT_EQ(found->textRange.offset(), p->textRange.offset());
            }
            GivenSegmentsLine reference(*line, walked.segments, true);
            EXPECT_EQ(Painted(*line, *buffer), Painted(reference, *buffer));
            open = walked.open;
        }
    }

    std::shared_ptr<HighlightDefinition> definition = std::make_shared<HighlightDefinition>();
    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> table = std::make_shared<LineManager>(buffer, 4);
    std::shared_ptr<ModifiedLineRangeManager> pending = std::make_shared<ModifiedLineRangeManager>();
    std::shared_ptr<StandInField> field = std::make_shared<StandInField>(table);
    std::shared_ptr<PendingKeeper> keeper = std::make_shared<PendingKeeper>(pending);
    std::shared_ptr<LineHighlighter> highlighter;
    int slice = 0;
};

TEST_F(CompactHighlight, AfterRandomEditsEveryLineShowsWhatTheFullWalkMakes) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        String start;
        for (int i = 0; i < 30; ++i) start += kPieces[pick(std::size(kPieces))];
        buffer->setText(start);
        table->setText(buffer->Length());
        pending->Clear();
        pending->AddRange(std::make_shared<ModifiedLineRange>(0, table->Count()));
        std::string trace = "seed " + std::to_string(seed);
        for (int step = 0; step < 120; ++step) {
            const int length = buffer->Length();
            switch (pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                const int at = pick(length + 1);
                const int count = pick(std::min(length - at, 6) + 1);
                const String& piece = kPieces[pick(std::size(kPieces))];
                Replace(at, count, piece);
                trace += " r" + std::to_string(at) + "," + std::to_string(count) + "," + ToUtf8(piece);
                break;
            }
            case 4: { // a line's segments read while they may be stale
                const auto line = table->getLine(pick(table->Count()));
                (void)line->Segments();
                break;
            }
            case 5: { // a line painted, its widths cached in its segments
                const auto line = table->getLine(pick(table->Count()));
                (void)Painted(*line, *buffer);
                break;
            }
            case 6: // the main thread colours the caret's line at once, as a keystroke does
                if (highlighter) highlighter->HighlightLine(pick(table->Count()), nullptr);
                break;
            default:
                KeepHighlighting();
                for (int i = pick(8); i >= 0; --i) QCoreApplication::processEvents(QEventLoop::AllEvents);
                break;
            }
        }
        ASSERT_TRUE(Settle()) << trace;
        ExpectEveryLineAsTheFullWalk(trace);
        if (HasFailure()) return;
    }
}

TEST_F(CompactHighlight, SegmentsDroppedForLinesUsedLongAgoAreMadeAgainTheSame) {
    // More lines than keep made segments: reading them all in order drops the first ones' again.
    String text;
    for (int i = 0; i < 6000; ++i)
        text += i % 50 == 0   ? U"/* TODO " + Str(i) + U"\r"
                : i % 50 == 3 ? U"*/ MOVE <#p#>\r"
                              : U"WAIT " + Str(i) + U"\r";
    buffer->setText(text);
    table->setText(buffer->Length());
    pending->AddRange(std::make_shared<ModifiedLineRange>(0, table->Count()));
    Thread::setSliceMicroseconds(20000); // the order of switches does not matter here
    KeepHighlighting();
    ASSERT_TRUE(Settle());
    std::vector<std::vector<StyledRun>> first;
    for (int i = 0; i < table->Count(); ++i) first.push_back(Runs(table->getLine(i)->Segments()));
    for (int i = 0; i < table->Count(); ++i)
        ASSERT_EQ(Runs(table->getLine(i)->Segments()), first[static_cast<std::size_t>(i)]) << "line " << i;
    ExpectEveryLineAsTheFullWalk("6000 lines");
}

} // namespace
