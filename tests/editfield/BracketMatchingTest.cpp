// BracketMatchingTest.cpp — finding a bracket's partner, the mark a typed or passed bracket leaves
// for the next paint with the container told, the beep for a closing bracket that closes nothing,
// and the spotlight on a block.
#include "KeyFixture.h"

#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "text/CharSelection.h"

namespace {

using Match = std::tuple<std::string, int, std::string, int>;

namespace {
// Whether any pixel of the character cell whose baseline starts at (x, y), widened by a few
// pixels for an oval drawn around it, passes `test`.
template <class Test> bool AnyPixelNear(const std::shared_ptr<Picture>& picture, int x, int y, Test test) {
    if (!picture) return false;
    const QImage image = picture->ToQImage();
    for (int py = std::max(0, y - 20); py <= std::min(image.height() - 1, y + 4); ++py)
        for (int px = std::max(0, x - 6); px <= std::min(image.width() - 1, x + 12); ++px)
            if (test(Color(image.pixel(px, py) & 0xFFFFFF))) return true;
    return false;
}
} // namespace

class BracketTest : public KeyTest {
protected:
    void SetUp() override {
        KeyTest::SetUp();
        field->events.BlockCharsMatched = [this](const String& o, int oo, const String& c, int co) {
            matched.emplace_back(ToUtf8(o), oo, ToUtf8(c), co);
        };
    }
    std::vector<Match> matched;
};

TEST_F(BracketTest, PartnersAreFoundWithNestingOfTheSameKindCounted) {
    struct Case {
        String text;
        bool forward;
        String bracket;
        int offset;
        int expected;
        String partner;
    };
    const Case cases[] = {
        {U"(a(b)c)", true, U"(", 0, 6, U")"},
        {U"(a(b)c)", false, U")", 6, 0, U"("},
        {U"(a(b)c)", true, U"(", 2, 4, U")"},
        {U"([)]", true, U"(", 0, 2, U")"}, // the other kinds are ignored
        {U"(]", true, U"(", 0, -1, U")"},  // no partner: the character sought is still named
        {U")", false, U")", 0, -1, U"("},  // nothing before the text's start
        {U"x", true, U"x", 0, -1, U""},    // not a bracket
        {U")", true, U")", 0, -1, U""},    // not an opening bracket
        {U"(a", true, U"(a", 0, -1, U""},  // more than one character
        {U"{ ; } in a comment\r}", true, U"{", 0, 4, U"}"},
        {U"[日本語]", true, U"[", 0, 4, U"]"}, // offsets count characters
        {U"[日本語]", false, U"]", 4, 0, U"["},
    };
    for (const Case& c : cases) {
        field->setText(c.text);
        String partner = U"?";
        const int got = c.forward ? field->NextBlockChar(c.bracket, c.offset, partner)
                                  : field->PreviousBlockChar(c.bracket, c.offset, partner);
        EXPECT_EQ(got, c.expected) << ToUtf8(c.text) << " " << ToUtf8(c.bracket) << "@" << c.offset;
        EXPECT_EQ(partner, c.partner) << ToUtf8(c.text);
    }
}

TEST_F(BracketTest, PartnersFarApartAreFound) {
    String text = U"(";
    for (int i = 0; i < 20000; ++i) text += (i % 7 == 0) ? U"(x)" : U"abc";
    text += U")";
    field->setText(text);
    const int last = static_cast<int>(text.size()) - 1;
    String partner;
    EXPECT_EQ(field->NextBlockChar(U"(", 0, partner), last);
    EXPECT_EQ(field->PreviousBlockChar(U")", last, partner), 0);
}

TEST_F(BracketTest, BracketCharactersAndReversal) {
    EXPECT_FALSE(field->IsBlockChar(U""));
    EXPECT_TRUE(field->IsBlockChar(U"}"));
    EXPECT_TRUE(field->IsBlockChar(U"a("));
    EXPECT_FALSE(field->IsBlockChar(U"<"));
    EXPECT_EQ(field->Reverse(U""), U"");
    EXPECT_EQ(field->Reverse(U"a"), U"a");
    EXPECT_EQ(field->Reverse(U"abc"), U"cba");
}

TEST_F(BracketTest, TypingAClosingBracketMarksItsPartnerAndTellsTheContainerOnce) {
    Load(U"");
    Type("(a");
    EXPECT_TRUE(matched.empty()); // "(" without a ")" after it: nothing
    Type(")");
    EXPECT_EQ(matched, (std::vector<Match>{{"(", 0, ")", 2}}));
    // The repaint that ends the keystroke rings the opening partner with a blue oval.
    int x = -1;
    int y = -1;
    field->XYAtCharPos(0, x, y);
    EXPECT_TRUE(AnyPixelNear(field->Surface(), x, y, [](Color c) {
        return c.Blue() > 200 && c.Red() < 140 && c.Green() < 140;
    }));
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(BracketTest, TypingAnOpeningBracketBeforeAClosingOneNamesTheOpeningFirst) {
    Load(U"a)", 0);
    Type("(");
    EXPECT_EQ(matched, (std::vector<Match>{{"(", 0, ")", 2}}));
}

TEST_F(BracketTest, AClosingBracketThatClosesNothingBeepsAndMarksNothing) {
    Load(U"ab", 2);
    Type(")");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_TRUE(matched.empty());
    EXPECT_EQ(field->blockBeginPosX, -1);
    EXPECT_EQ(field->MatchingBlockHighlight, nullptr);
    EXPECT_EQ(Text(), "ab)");
}

TEST_F(BracketTest, InModeOneThePartnersCellIsColouredInstead) {
    field->HighlightMatchingBracketsMode = 1;
    Load(U"x\r(a", 4);
    Type(")");
    // The repaint that ends the keystroke colours the partner's cell yellow, and draws no oval.
    int x = -1;
    int y = -1;
    field->XYAtCharPos(2, x, y);
    EXPECT_TRUE(AnyPixelNear(field->Surface(), x, y, [](Color c) { return c == Color(0xFFFF00); }));
    EXPECT_FALSE(AnyPixelNear(field->Surface(), x, y, [](Color c) {
        return c.Blue() > 200 && c.Red() < 140 && c.Green() < 140;
    }));
    EXPECT_EQ(matched.size(), 1U);
}

TEST_F(BracketTest, WithoutBracketHighlightingTypingLooksForNoPartner) {
    field->HighlightMatchingBrackets = false;
    Load(U"(a", 2);
    Type(")");
    Type(")");
    EXPECT_TRUE(matched.empty());
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(BracketTest, TheOvalIsABlueCircleAroundThePartner) {
    field->blockBeginPosX = 50;
    field->blockBeginPosY = 30;
    RecordingGraphics g;
    field->PaintHighlightedBlock(g);
    const auto ovals = g.CallsOf(GraphicsCall::Kind::DrawOval);
    ASSERT_EQ(ovals.size(), 1U);
    const int fh = RecordingGraphics::kDefaultTextHeight;
    // x: 2 pixels and half the width of "(" left of the partner's left edge: 48 - 3.5, truncated.
    EXPECT_EQ(ovals[0].args, (std::vector<int>{44, 30 - fh - 1, fh + 4, fh + 4}));
    EXPECT_EQ(ovals[0].color, Color(0x4444FF));
    EXPECT_EQ(ovals[0].penWidth, 2);
    EXPECT_EQ(ovals[0].penHeight, 2);
    EXPECT_EQ(g.PenWidth(), 1);
    EXPECT_EQ(g.PenHeight(), 1);

    field->HighlightMatchingBrackets = false;
    RecordingGraphics none;
    field->PaintHighlightedBlock(none);
    EXPECT_TRUE(none.Calls().empty());
}

/// The pixels of the ring around a bracket's partner in a grab of the field: the ring's own
/// blue, its bounding box and each of its pixel rows as a bit pattern relative to the box.
struct RingPixels {
    QRect box;
    std::vector<std::vector<bool>> rows;
};

RingPixels RingIn(const QImage& image) {
    const auto isRing = [&image](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qBlue(p) > 200 && qRed(p) < 140 && qGreen(p) < 140;
    };
    RingPixels ring;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRing(x, y)) ring.box |= QRect(x, y, 1, 1);
    for (int y = ring.box.top(); y <= ring.box.bottom(); ++y) {
        std::vector<bool> row;
        for (int x = ring.box.left(); x <= ring.box.right(); ++x) row.push_back(isRing(x, y));
        ring.rows.push_back(std::move(row));
    }
    return ring;
}

TEST_F(BracketTest, ThePartnersRingIsWholeOnEveryRowAndGoesWithTheNextMove) {
    Load(U"MOVE(1,\r2)\rWAIT\rMOVE(3,\r4)\rWAIT");
    const int th = field->TextHeight();
    std::vector<RingPixels> rings;
    for (const int partnerLine : {0, 3}) {
        SCOPED_TRACE(partnerLine);
        // Left over the ")" that closes the partner's line.
        field->setSelStart(field->CharPosAtLineNum(partnerLine + 1) + 2);
        Key(Qt::Key_Left);
        const int partner = field->CharPosAtLineNum(partnerLine) + 4;
        const QImage shown = field->grab().toImage();
        const RingPixels ring = RingIn(shown);
        if (HasFailure() || ring.box.height() != ring.box.width())
            shown.save(QStringLiteral("bracket_ring_row_%1.png").arg(partnerLine));
        ASSERT_FALSE(ring.box.isEmpty()) << "no ring shown";
        int left = 0;
        int bottom = 0;
        field->XYAtCharPos(partner, left, bottom);
        int right = 0;
        field->XYAtCharPos(partner + 1, right, bottom);
        // A circle, as high as it is wide, around the partner's cell, from its row's top down.
        EXPECT_EQ(ring.box.height(), ring.box.width()) << "the ring is cut";
        EXPECT_EQ(ring.box.top(), bottom - th);
        EXPECT_LT(ring.box.left(), left);
        EXPECT_GT(ring.box.right(), right);
        rings.push_back(ring);

        Key(Qt::Key_Left); // away from the bracket: the next paint takes the ring away
        EXPECT_TRUE(RingIn(field->grab().toImage()).box.isEmpty()) << "the ring left remains";
    }
    EXPECT_EQ(rings[0].rows, rings[1].rows) << "the first row's ring differs from another row's";
}

// ---- The block spotlight ---------------------------------------------------------------------

class SpotlightTest : public KeyTest {
protected:
    /// Lines 0..4: BEGIN, a, BEGIN, b, END; 5 END; 6 outside.
    void SetUp() override {
        KeyTest::SetUp();
        Load(U"BEGIN\ra\rBEGIN\rb\rEND\rEND\routside");
        field->HighlightAll(std::make_shared<PlaceholderSyntax>());
    }
    [[nodiscard]] int RowBottom(int line) const {
        int x = 0;
        int y = 0;
        field->XYAtCharPos(field->CharPosAtLineNum(line), line, x, y);
        return y;
    }
};

TEST_F(SpotlightTest, ABlockIsSpotlightedFromItsFirstToItsLastRow) {
    field->CreateMouseOverBlockHighlight(1);
    ASSERT_NE(field->MouseOverBlock, nullptr);
    const int th = field->TextHeight();
    const auto& spot = *field->MouseOverBlock;
    EXPECT_EQ(spot.startLine, 0);
    EXPECT_EQ(spot.x, field->LeftMarginOffset() - 3);
    EXPECT_EQ(spot.y, RowBottom(0) - th - 2);
    EXPECT_EQ(spot.w, field->width() - field->LeftMarginOffset());
    EXPECT_EQ(spot.h, RowBottom(5) - RowBottom(0) + th + 4);

    // The start line, a line inside and the end line all give the same block: nothing is rebuilt.
    const auto shown = field->MouseOverBlock;
    for (int line : {0, 1, 5}) {
        field->CreateMouseOverBlockHighlight(line);
        EXPECT_EQ(field->MouseOverBlock, shown) << line;
    }
}

TEST_F(SpotlightTest, ALineInANestedBlockSpotlightsTheInnermostBlock) {
    field->CreateMouseOverBlockHighlight(3);
    ASSERT_NE(field->MouseOverBlock, nullptr);
    EXPECT_EQ(field->MouseOverBlock->startLine, 2);
    EXPECT_EQ(field->MouseOverBlock->h, RowBottom(4) - RowBottom(2) + field->TextHeight() + 4);
    EXPECT_EQ(field->OpeningBlockLineForLine(3), 2);
    EXPECT_EQ(field->OpeningBlockLineForLine(2), 0);
    EXPECT_EQ(field->OpeningBlockLineForLine(6), -1);
    EXPECT_EQ(field->OpeningBlockLineForLine(99), -1);
}

TEST_F(SpotlightTest, ALineOutsideEveryBlockLeavesTheSpotlightShown) {
    field->CreateMouseOverBlockHighlight(3);
    const auto shown = field->MouseOverBlock;
    field->CreateMouseOverBlockHighlight(6);
    field->CreateMouseOverBlockHighlight(-1);
    EXPECT_EQ(field->MouseOverBlock, shown);
}

TEST_F(SpotlightTest, KeysMoveAShownSpotlightToTheCaretsBlock) {
    Key(Qt::Key_Down); // without a spotlight none appears
    EXPECT_EQ(field->MouseOverBlock, nullptr);
    field->CreateMouseOverBlockHighlight(1);
    field->setSelStart(field->CharPosAtLineNum(3));
    Key(Qt::Key_Right);
    ASSERT_NE(field->MouseOverBlock, nullptr);
    EXPECT_EQ(field->MouseOverBlock->startLine, 2);
}

} // namespace
