// GapBufferTest.cpp — the document text: gap sizes, bounds, reads across the gap, and a
// document with U+0000 in it.
#include "text/GapBuffer.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace std::string_literals;

namespace {
// Stats as UTF-8, to compare with narrow literals; its lastOp µs reads 0 in every check here.
std::string StatsOf(const GapBuffer& b) {
    return ToUtf8(b.Stats());
}
/// The first occurrence from `start` by trying every position in turn: the plainest search there is.
int PlainSearch(const String& text, const String& find, int start, bool ignoreCase) {
    // With ignoreCase each pair of characters is compared after FoldCase, one character against
    // one.
    const auto same = [ignoreCase](char32_t a, char32_t b) {
        return ignoreCase ? FoldCase(a) == FoldCase(b) : a == b;
    };
    // An empty search or a negative start finds nothing, as IndexOf must.
    if (find.empty() || start < 0) return -1;
    // A start past the end leaves the loop at once, so it also gives -1.
    for (auto i = static_cast<std::size_t>(start); i + find.size() <= text.size(); ++i)
        if (std::equal(find.begin(), find.end(), text.begin() + static_cast<std::ptrdiff_t>(i), same))
            return static_cast<int>(i);
    return -1;
}
String Digits(int n) {
    String s;
    // Repeats 0 to 9, so each character shows its position modulo 10: Digits(12) is 012345678901.
    for (int i = 0; i < n; ++i) s += static_cast<char32_t>(U'0' + i % 10);
    return s;
}
} // namespace

TEST(GapBuffer, NewBufferIsEmpty) {
    GapBuffer b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.GapLength(), 0);
    EXPECT_EQ(StatsOf(b), "buffer physical: 0, logical: 0, gap: 0, lastOp µs: 0");
}

TEST(GapBuffer, FirstInsertOpensAGapOf256) {
    GapBuffer b;
    b.insert(0, U"abc");
    // The first edit of an empty buffer gets a store of 256: 3 used, 253 gap.
    EXPECT_EQ(StatsOf(b), "buffer physical: 256, logical: 3, gap: 253, lastOp µs: 0");
    EXPECT_EQ(b.getText(0, 3), U"abc");
}

TEST(GapBuffer, SetTextLeavesNoGapUntilTheNextEdit) {
    GapBuffer b;
    b.setText(U"hello");
    // setText stores the text with no gap; the next insert adds 256 to the store, 5 + 256 = 261,
    // of which the inserted character takes 1, leaving a gap of 255.
    EXPECT_EQ(StatsOf(b), "buffer physical: 5, logical: 5, gap: 0, lastOp µs: 0");
    b.insert(5, U"!");
    EXPECT_EQ(StatsOf(b), "buffer physical: 261, logical: 6, gap: 255, lastOp µs: 0");
    EXPECT_EQ(b.getText(0, 6), U"hello!");
}

TEST(GapBuffer, GapOf256SurvivesTheNextEdit) {
    GapBuffer b;
    b.setText(U"hello");
    b.insert(5, U"!");
    ASSERT_TRUE(b.remove(0, 1)); // gap 256
    // Removing one character widens the gap from 255 to 256.
    EXPECT_EQ(b.GapLength(), 256);
    b.insert(0, U"H");
    // The insert fits in that gap, so the store stays 261 and the gap goes back to 255.
    EXPECT_EQ(StatsOf(b), "buffer physical: 261, logical: 6, gap: 255, lastOp µs: 0");
    EXPECT_EQ(b.getText(0, 6), U"Hello!");
}

TEST(GapBuffer, LargeDeletionShrinksTheStoreAtTheNextEdit) {
    GapBuffer b;
    b.setText(Digits(400));
    // Store 400 + 256 = 656, holding 401 characters and a gap of 255.
    b.insert(0, U"x");
    // Removes the x and the digits at 0 to 298, so the gap reaches 555.
    ASSERT_TRUE(b.remove(0, 300));
    EXPECT_GE(b.GapLength(), 300);
    b.replace(0, 0, U"y");
    // After this edit the gap is 31 rather than 555: the store was cut down to the 102 characters
    // left and a smaller gap.
    EXPECT_EQ(b.GapLength(), 31);
    EXPECT_EQ(b.Length(), 102);
    EXPECT_EQ(b.getText(0, 102), U"y" + Digits(400).substr(299));
}

TEST(GapBuffer, ReplacePastTheEndTakesUpToTheEnd) {
    GapBuffer b;
    b.setText(U"0123456789");
    // Only 2 characters lie after 8, so the 10 is cut to 2; the read of 100 is likewise cut to
    // what there is.
    b.replace(8, 10, U"X");
    EXPECT_EQ(b.getText(0, 100), U"01234567X");
}

TEST(GapBuffer, RemoveReportsBadOffsetsByFalse) {
    GapBuffer empty;
    EXPECT_FALSE(empty.remove(0, 1));
    GapBuffer b;
    b.setText(U"0123456789");
    // An offset equal to the length is valid: nothing is left to remove there and the call still
    // succeeds.
    EXPECT_TRUE(b.remove(10, 5));
    EXPECT_FALSE(b.remove(-1, 1));
    EXPECT_FALSE(b.remove(11, 1));
    EXPECT_FALSE(b.remove(3, -2));
    EXPECT_EQ(b.getText(0, 10), U"0123456789");
}

TEST(GapBuffer, OffsetOutsideTheTextRaisesWithTheBoundsMessage) {
    GapBuffer b;
    b.setText(U"0123456789");
    try {
        b.replace(-1, 0, U"x");
        FAIL() << "no exception";
    } catch (const OutOfBoundsException& e) {
        EXPECT_EQ(e.Message(),
                  U"Tried to access the buffer at invalid index.\nLogic length = 10, index = -1");
    }
    // Offsets 0 to Length are valid, so 11 on a text of 10 throws, for insert as for a read.
    EXPECT_THROW(b.insert(11, U"x"), OutOfBoundsException);
    EXPECT_THROW((void)b.getText(11, 1), OutOfBoundsException);
    EXPECT_EQ(b.getText(0, 10), U"0123456789");
}

TEST(GapBuffer, NegativeLengthRaisesAndChangesNothing) {
    GapBuffer b;
    b.setText(U"0123456789");
    b.insert(5, U"-");
    try {
        b.replace(3, -2, U"x");
        FAIL() << "no exception";
    } catch (const OutOfBoundsException& e) {
        // The index reported is 3 + (-2) = 1, the offset plus the length, on a text 11 long after
        // the insert.
        EXPECT_EQ(e.Message(), U"Tried to access the buffer at invalid index.\nLogic length = 11, index = 1");
    }
    EXPECT_EQ(b.getText(0, 11), U"01234-56789");
    // The gap of 255 from the insert is untouched as well.
    EXPECT_EQ(b.GapLength(), 255);
}

TEST(GapBuffer, EmptyReadsNeedNoValidOffset) {
    GapBuffer b;
    b.setText(U"0123456789");
    // A zero length reads nothing even at -1, and an offset equal to the length reads nothing; a
    // nonzero length past the end throws, yet an empty buffer answers every read with nothing.
    EXPECT_EQ(b.getText(-1, 0), U"");
    EXPECT_EQ(b.getText(10, 5), U"");
    EXPECT_EQ(b.getText(2, 100), U"23456789");
    GapBuffer empty;
    EXPECT_EQ(empty.getText(5, 5), U"");
}

TEST(GapBuffer, ReadsAreRightWhereverTheGapStands) {
    const String text = U"0123456789";
    for (int gapAt = 0; gapAt <= 10; ++gapAt) {
        GapBuffer b;
        b.setText(text);
        // An empty insert moves the gap to gapAt and opens it without changing the text.
        b.insert(gapAt, U""); // opens the gap at gapAt
        ASSERT_GT(b.GapLength(), 0);
        // Lengths run two past the end, so each read is also clipped.
        for (int offset = 0; offset <= 10; ++offset)
            for (int length = 0; length <= 12; ++length)
                EXPECT_EQ(b.getText(offset, length), text.substr(offset, length))
                    << "gap " << gapAt << " offset " << offset << " length " << length;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(b.getCharAt(i), text.substr(i, 1));
    }
}

TEST(GapBuffer, CharAndByteOutsideTheTextAreEmpty) {
    GapBuffer b;
    b.setText(U"A\u00E9\u30A2");
    b.insert(1, U"");
    // getByteAt gives the low 8 bits of the character: U+00E9 is 233, and U+30A2 gives 0xA2, which
    // is 162.
    EXPECT_EQ(b.getByteAt(0), 65);
    EXPECT_EQ(b.getByteAt(1), 233);
    EXPECT_EQ(b.getByteAt(2), 162);
    for (int offset : {-1000, -1, 3, 4, 1000}) {
        EXPECT_EQ(b.getCharAt(offset), U"") << offset;
        EXPECT_EQ(b.getByteAt(offset), 0) << offset;
    }
    GapBuffer empty;
    EXPECT_EQ(empty.getCharAt(0), U"");
    EXPECT_EQ(empty.getByteAt(0), 0);
}

TEST(GapBuffer, KeepsEveryCharacterAfterANul) {
    // The s suffix keeps the NULs; without it the literal would end at the first one.
    const String text = U"ab\0cd\0"s;
    GapBuffer b;
    b.setText(text);
    EXPECT_EQ(b.Length(), 6);
    EXPECT_EQ(b.getText(0, 6), text);
    EXPECT_EQ(b.getCharAt(2), String(1, U'\0'));
    b.insert(3, U"\0X"s);
    EXPECT_EQ(b.getText(0, 8), U"ab\0\0Xcd\0"s);
    EXPECT_EQ(b.getText(1, 7), U"b\0\0Xcd\0"s);
    // Removes the two NULs at 2 and 3, the original one and the inserted one.
    ASSERT_TRUE(b.remove(2, 2));
    EXPECT_EQ(b.getText(0, 6), U"abXcd\0"s);
}

TEST(GapBuffer, RandomEditsMatchAPlainString) {
    std::mt19937 rng(7);
    GapBuffer b;
    String model;
    for (int step = 0; step < 20000; ++step) {
        const int length = static_cast<int>(model.size());
        const int offset = std::uniform_int_distribution<int>(0, length)(rng);
        // Kinds 0 to 5 insert, kind 0 up to 600 characters so the store must grow past its gap;
        // kinds 6 to 9 replace with #, kind 9 up to 500 characters so that large removals shrink
        // the store.
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind < 6) {
            String text(std::uniform_int_distribution<int>(0, kind == 0 ? 600 : 3)(rng), U'\0');
            // Code points 0 to 0x3100, NUL included.
            for (auto& c : text) c = std::uniform_int_distribution<int>(0, 0x3100)(rng);
            b.insert(offset, text);
            model.insert(offset, text);
        } else {
            const int count = std::uniform_int_distribution<int>(0, kind == 9 ? 500 : 4)(rng);
            b.replace(offset, count, U"#");
            // The model clips the count to the characters after offset, as replace does.
            model.replace(offset, std::min(count, length - offset), U"#");
        }
        ASSERT_EQ(b.Length(), static_cast<int>(model.size()));
        // Length every step, the whole text every 500 steps.
        if (step % 500 == 0) {
            ASSERT_EQ(b.getText(0, b.Length()), model);
        }
    }
    EXPECT_EQ(b.getText(0, b.Length()), model);
}

TEST(GapBuffer, LongTextKeepsItsCharactersThroughSetTextAndEdits) {
    const String text = Digits(100000);
    GapBuffer b;
    b.setText(text);
    EXPECT_EQ(b.Length(), 100000);
    EXPECT_EQ(b.getText(0, b.Length()), text);
    b.insert(0, U"<");
    b.insert(b.Length(), U">");
    EXPECT_EQ(b.getText(0, b.Length()), U"<" + text + U">");
    b.setText(U"abc");
    // setText sizes the store to the new text however large it was before.
    EXPECT_EQ(StatsOf(b), "buffer physical: 3, logical: 3, gap: 0, lastOp µs: 0");
}

namespace {
/// Where each line of `text` starts and how long it is with its break (CR, LF or CR LF).
std::vector<std::pair<int, int>> LinesOf(const String& text) {
    // A CR directly before an LF is one break, and the last line is always added, possibly empty:
    // a CR LF b gives (0,3),(3,1), and a LF gives (0,2),(2,0).
    std::vector<std::pair<int, int>> lines;
    int start = 0;
    const int size = static_cast<int>(text.size());
    for (int p = 0; p < size; ++p) {
        const char32_t c = text[static_cast<std::size_t>(p)];
        if (c != U'\r' && c != U'\n') continue;
        if (c == U'\r' && p + 1 < size && text[static_cast<std::size_t>(p) + 1] == U'\n') ++p;
        lines.emplace_back(start, p + 1 - start);
        start = p + 1;
    }
    lines.emplace_back(start, size - start);
    return lines;
}
} // namespace

// Blocks of a few characters, so that short texts cross many block boundaries.
TEST(GapBufferBlocks, RandomEditsMatchAPlainStringAndEveryLineReadsInPlace) {
    std::mt19937 rng(11);
    // Four of the eight characters are breaks, so lines stay short and edits often make and split
    // CR LF pairs.
    const String alphabet = U"ab\r\n\r\n x";
    const auto randomText = [&](int most) {
        String text(std::uniform_int_distribution<int>(0, most)(rng), U'a');
        for (auto& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        return text;
    };
    GapBuffer b(8);
    String model = randomText(300);
    b.setText(model);
    int inBlocks = 0; // checks made while the text was in more than one block
    for (int step = 0; step < 6000; ++step) {
        const int length = static_cast<int>(model.size());
        const int offset = std::uniform_int_distribution<int>(0, length)(rng);
        const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
        // Kind 0 replaces the whole text, 1 to 10 insert and 11 to 19 replace, with kinds 1 and 19
        // making the large edits.
        if (kind == 0) {
            model = randomText(400);
            b.setText(model);
        } else if (kind < 11) {
            const String text = randomText(kind == 1 ? 120 : 3);
            b.insert(offset, text);
            model.insert(static_cast<std::size_t>(offset), text);
        } else {
            const int count = std::uniform_int_distribution<int>(0, kind == 19 ? 200 : 4)(rng);
            const String text = randomText(2);
            b.replace(offset, count, text);
            model.replace(static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(std::min(count, length - offset)), text);
        }
        ASSERT_EQ(b.Length(), static_cast<int>(model.size()));
        if (step % 50 != 0) continue;
        ASSERT_EQ(b.getText(0, b.Length()), model) << "step " << step;
        // More than two pieces means the text spans blocks; inBlocks must pass 60, so the checks
        // really ran over blocks.
        if (b.Pieces(0, b.Length()).size() > 2) ++inBlocks;
        for (const auto& [start, size] : LinesOf(model)) {
            // No line lies in more than two pieces, and the two views from Runs together hold
            // exactly the line.
            ASSERT_LE(b.Pieces(start, size).size(), 2u) << "the line at " << start << " spans blocks";
            const auto [before, after] = b.Runs(start, size);
            ASSERT_EQ(String(before) + String(after), model.substr(start, size));
        }
        for (int i = 0; i < static_cast<int>(model.size()); i += 7)
            ASSERT_EQ(b.getCharAt(i), model.substr(i, 1));
    }
    EXPECT_GT(inBlocks, 60);
}

TEST(GapBufferBlocks, RunsAcrossBlocksStayValidUntilTheNextChange) {
    String text;
    // 40 lines of 7 or 8 characters, 310 in all, so blocks of 16 leave many boundaries.
    for (int i = 0; i < 40; ++i) text += U"line " + Str(i) + U"\r";
    GapBuffer b(16);
    b.setText(text);
    b.insert(100, U"#"); // a gap inside one block as well
    text.insert(100, U"#");
    ASSERT_GT(b.Pieces(0, b.Length()).size(), 2u);
    const auto first = b.Runs(3, 90);
    // The views in first are read only after this second call, so one Runs does not spoil
    // another's views while nothing changes.
    const auto second = b.Runs(50, 200);
    const auto again = b.Runs(3, 90);
    EXPECT_EQ(String(first.first) + String(first.second), text.substr(3, 90));
    EXPECT_EQ(String(second.first) + String(second.second), text.substr(50, 200));
    // Asking again for the same range returns the same storage.
    EXPECT_EQ(again.first.data(), first.first.data()); // the same copy, not a new one
    EXPECT_EQ(b.getText(0, b.Length()), text);
}

TEST(GapBufferBlocks, ALongLineWithoutBreaksStaysOneBlockAndSplitsOnceABreakIsTyped) {
    GapBuffer b(4);
    const String line = Digits(100);
    b.setText(line);
    // A 100-character line with no break stays in one piece despite blocks of 4.
    EXPECT_EQ(b.Pieces(0, 100).size(), 1u);
    b.insert(50, U"x");
    EXPECT_LE(b.Pieces(0, 101).size(), 2u);
    b.insert(20, U"\r");
    const String expected = line.substr(0, 20) + U"\r" + line.substr(20, 30) + U"x" + line.substr(50);
    EXPECT_EQ(b.getText(0, b.Length()), expected);
    // After a CR at 20 the line from 21 is the 81 characters after it, still in at most two
    // pieces.
    EXPECT_LE(b.Pieces(21, 81).size(), 2u);
}

TEST(GapBufferBlocks, JoiningLinesAcrossABlockBoundaryKeepsTheTextAndCRLFPairs) {
    GapBuffer b(4);
    String text = U"abcd\r\nefgh\rijkl\nmnop";
    b.setText(text);
    // The CR of a CR LF pair removed, then put back: the LF starts or ends a block meanwhile.
    for (const int at : {4, 10, 15}) {
        // Removing a break joins its two lines and inserting it again splits them; after each step
        // the text matches and no line lies in more than two pieces.
        ASSERT_TRUE(b.remove(at, 1));
        text.erase(static_cast<std::size_t>(at), 1);
        EXPECT_EQ(b.getText(0, b.Length()), text);
        b.insert(at, U"\r");
        text.insert(static_cast<std::size_t>(at), U"\r");
        EXPECT_EQ(b.getText(0, b.Length()), text);
        for (const auto& [start, size] : LinesOf(text)) EXPECT_LE(b.Pieces(start, size).size(), 2u) << start;
    }
}

// The search reads the blocks in place; a plain search of the whole text as one string judges it,
// from every start, with blocks of a few characters and gaps left inside them by edits.
TEST(GapBufferSearch, FindsWhatASearchOfTheWholeTextFinds) {
    const String script = U"WAIT(200)\rMOVE(1,X)\rwait(200)\rWAIT(2000)\r;日本語 Move\rWAIT(200)";
    const String documents[] = {
        script + U"\r" + script,
        U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",           // overlapping occurrences everywhere
        U"x\r\ny\r\nÉTÉ été\r\nstraSSe STRASSE\r\n", // CR LF pairs, letters beyond ASCII
        U"ab",
    };
    const String longerThanSmallBlocks = script.substr(5, 40);
    // Overlapping repeats, breaks, CR LF pairs, letters beyond ASCII and a 40-character piece of
    // the script, so matches cross block and gap boundaries.
    const String finds[] = {
        U"WAIT(200)", U"wait(200)", U"\r",          U"0)\rM", U")\rwait(20",        U"aaa", U"a", U"été",
        U"SS",        U"\r\ny\r\n", U"日本語 move", U"abc",   longerThanSmallBlocks};
    // Block sizes from 2 characters up to the default.
    for (const int blockChars : {2, 3, 8, 64, GapBuffer::kBlockChars}) {
        for (const String& text : documents) {
            GapBuffer buffer(blockChars);
            buffer.setText(text);
            // Gaps inside blocks, so that a block reads as two pieces: one character put in and
            // taken out again at a few places leaves the text as it was.
            for (const int at : {3, 11, 29, 47}) {
                // Skips places past the end, as in the two-character document.
                if (at >= buffer.Length()) continue;
                buffer.insert(at, U"#");
                buffer.remove(at, 1);
            }
            ASSERT_EQ(buffer.getText(0, buffer.Length()), text);
            for (const String& find : finds) {
                for (const bool ignoreCase : {false, true}) {
                    // Starts run to Length + 1, where both searches must give -1.
                    for (int start = 0; start <= buffer.Length() + 1; ++start) {
                        ASSERT_EQ(buffer.IndexOf(find, start, ignoreCase),
                                  PlainSearch(text, find, start, ignoreCase))
                            << "blocks of " << blockChars << ", \"" << ToUtf8(find) << "\" from " << start
                            << (ignoreCase ? " ignoring case" : "") << " in \"" << ToUtf8(text) << "\"";
                    }
                }
            }
            EXPECT_EQ(buffer.IndexOf(U"", 0, false), -1);
            EXPECT_EQ(buffer.IndexOf(U"a", -1, false), -1);
        }
    }
}
