// TextLine.h — one line of a document: where its characters lie in the buffer, the styled
// segments its last highlight made of them, its block and fold marks, its symbols and the width
// caches that keep measuring cheap. The characters themselves stay in the GapBuffer.
//
// A line keeps only what the line table, folding, symbols and the carrying down of open contexts
// need: the context its highlight started in and the one it left open, its marks, its symbols and
// its placeholders. Its segments are made from its start and its text when something paints,
// prints, measures, hit-tests or reads them, and kept for the few thousand lines used last; a new
// highlight drops them. A document of millions of lines so holds segments only for what was shown.
#pragma once
#include "platform/Strings.h"
#include "text/DocumentSymbol.h"
#include "text/LineSyntax.h"
#include "text/SharedRef.h"
#include "text/StartContextRef.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

#include <cstdint>
#include <memory>
#include <vector>

class CharSelection;
class GapBuffer;
class Graphics;
class Picture;
class WidthMarks;
struct LineChunk;
/// The lines from which block marks last changed in any table: a mark set or cleared, or lines
/// added or taken out. Answers worked out from the marks of the lines above a line stay good
/// while no change lands above it.
struct BlockMarkChanges {
    static constexpr std::uint64_t kKept = 64;
    static inline std::uint64_t Count = 0;
    static inline int Lines[kKept] = {};
    static void Note(int line) noexcept { Lines[Count++ % kKept] = line < 0 ? 0 : line; }
    /// The lowest line changed since the count was `since`; -1 when none, 0 when too many.
    [[nodiscard]] static int LowestSince(std::uint64_t since) noexcept {
        if (Count - since > kKept) return 0;
        int lowest = -1;
        for (std::uint64_t c = since; c < Count; ++c)
            if (lowest < 0 || Lines[c % kKept] < lowest) lowest = Lines[c % kKept];
        return lowest;
    }
};

class TextLine : public TextSegment {
public:
    /// A visible, unfolded, clean line without segments; `width` 0. No LengthChanged is raised.
    TextLine(int offset, int length, int delimiterLength, int tabWidth);
    ~TextLine() override;
    TextLine(const TextLine&) = delete; // a line is one object that the table and the highlighter share
    TextLine& operator=(const TextLine&) = delete;

    /// Absolute: from the start of the document. While the line is in a line table the table
    /// keeps it (see LineList), so it is current after every edit without being rewritten.
    [[nodiscard]] int offset() const noexcept override;
    void setOffset(int value) noexcept override;

    /// Re-segments the line with `definition` (nil: without one, in `colour`), starting in the
    /// context `openContext` left open by the line above; returns the context left open at its
    /// end, nil when there is none (and always for an empty line or a nil definition). The walk
    /// keeps the contexts, marks, symbols and placeholders; the segments are made when wanted.
    virtual std::shared_ptr<HighlightContext> Highlight(const std::shared_ptr<LineSyntax>& definition,
                                                        const GapBuffer& buffer,
                                                        const std::shared_ptr<HighlightContext>& openContext,
                                                        Color colour);
    /// The segment under `x` (pixels from the start of the text, by the widths painting or
    /// measuring stored); the last segment when none is, nil when there are no segments. Where a
    /// segment left of `x` keeps no width, the first such segment: the point lies at or right of
    /// its start.
    [[nodiscard]] virtual std::shared_ptr<TextSegment> LocalSegmentForXPos(int x) const;
    /// Makes a tab measure as `n` spaces (none when n < 1) and forgets every segment's width.
    virtual void setTabWidth(int n);
    /// `width` as an integer (truncated).
    [[nodiscard]] virtual int TotalWidth() const;
    /// Pixel width of the first `upTo` characters (the whole line when negative) in `g`'s font
    /// and size. Tabs count as TabWidth spaces, the line end as one space only with
    /// `showInvisibles`, a placeholder as its label with two spaces either side. Added up in
    /// double, as painting adds up the same widths, so that the caret stands where the text is
    /// drawn however long the line. Whole segments keep the widths measured, as painting would.
    [[nodiscard]] virtual double TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles,
                                           int upTo);
    /// The first placeholder that holds the absolute `offset` strictly inside it, or nil.
    [[nodiscard]] virtual std::shared_ptr<TextPlaceholder> PlaceholderForOffset(int offset) const;
    [[nodiscard]] virtual bool HasPlaceholders() const;
    /// The first placeholder that starts strictly after the absolute `offset`, or nil.
    [[nodiscard]] virtual std::shared_ptr<TextPlaceholder> NextPlaceholderFromOffset(int offset) const;

    /// Tells the line that its characters from `offset` (relative to the line) on have changed.
    /// Whoever edits the characters of a line that stays in its table calls it, before the line
    /// is highlighted again: widths measured before are kept only for the characters before, the
    /// width the last paint went over is forgotten, and the segments are made again from the
    /// current text when they are next read.
    void NoteEdit(int offset) noexcept;

    /// The characters `length` from `start` (relative to the line) that lie inside the line's
    /// current text. Segments describe the text of the line's last highlight; an edit since then
    /// may have made the line shorter, and measuring and painting never read past it.
    [[nodiscard]] String CurrentText(const GapBuffer& buffer, int start, int length) const;

    /// The segments of the last highlight, in text order (offsets relative to the line); made
    /// from the line's start and text when they are not at hand or an edit came after them. The
    /// list stays valid until the line is highlighted or edited again or the segments of a few
    /// thousand other lines are made.
    [[nodiscard]] const SegmentList& Segments() const { return MadeWords(nullptr); }
    /// What a tab measures as: TabWidth spaces.
    [[nodiscard]] int TabWidth() const noexcept { return mTabWidth; }

    /// The same as TotalWidth.
    [[nodiscard]] int ScreenWidth() const { return TotalWidth(); }

    // Painting and printing (TextLinePaint.cpp).

    /// Draws the segments left to right from `x`, each text's baseline at `y`, and after a folded
    /// line the trail picture. Words of a line no definition highlighted take `textColor`.
    /// Invisibles are drawn as glyphs only with `showInvisibles`; placeholders wholly inside the
    /// selection are drawn selected. Without `drawLeadingWhitespace` the spaces, tabs and line
    /// ends before the first word or placeholder are passed over. Sets `width` to what it went
    /// over and caches every segment's width; never yields but to segment a line that has no
    /// segments yet. Leaves the graphics' colour and styles as the last segment set them.
    virtual void Paint(const GapBuffer& buffer, Graphics& g, double x, double y, Color textColor,
                       bool showInvisibles, int selStart, int selLength, bool drawLeadingWhitespace);
    /// Prints the line from `x` with the first baseline at `y`, wrapping at `wrapWidth` pixels
    /// right of x (with `wrap`; without it the line ends at the margin). A wrap width of 0 or
    /// less means no margin. Every row holds at least one character. Returns the rows drawn.
    /// Works on copies of the segments, so their screen widths stay; sets `width`.
    virtual int PrinterPaint(const GapBuffer& buffer, Graphics& g, double x, double y, int wrapWidth,
                             Color textColor, bool showInvisibles, bool wrap);
    /// What stands on screen for the character at `index` (relative to the line): a tab as
    /// TABCHAR, a CR or LF as "¶" with invisibles shown and "" without, anything else itself.
    [[nodiscard]] virtual String CharToDisplayAt(const GapBuffer& buffer, int index,
                                                 bool showInvisibles) const;
    /// Appends one range (absolute offsets, both lines `lineIndex`) per segment with a background
    /// colour, in segment order. Yields once per segment.
    virtual void AppendHighlightedWords(std::vector<std::shared_ptr<CharSelection>>& ranges, int lineIndex);

    // The fields every line has and few set are kept in a word each; they read like the
    // std::shared_ptr they stand for.
    int delimiterLength = 0;             /// 0 (last line), 1 (CR or LF) or 2 (CR LF)
    SharedRef<HighlightContext> Context; /// open at the line's end after its last highlight; nil for none
    StartContextRef StartContext;        /// the context its last highlight started in; nil for none
    SharedRef<Picture> icon;             /// shown in the gutter beside the line; nil for none
    SharedRef<SymbolTable> LineSymbols;  /// name to symbol, offsets relative to the line; nil when none
    bool isBlockStart : 1 = false;
    bool isBlockEnd : 1 = false;
    bool folded : 1 = false;  /// the block that starts here is folded
    bool visible : 1 = true;  /// False while a folded block hides the line
    bool isDirty : 1 = false; /// the length changed since the table last cleared the flags

protected:
    /// Sets isDirty.
    void LengthChanged() override;
    /// Re-segments without a definition: words, single spaces, single tabs and the line end,
    /// every one in `colour`. Leaves the placeholders alone.
    virtual void ParseLine(const GapBuffer& buffer, Color colour);
    /// What one tab measures as: TabWidth spaces.
    [[nodiscard]] const String& TABCHAR() const;
    /// The made segments as they stand, without making any; what a subclass puts there is what
    /// the line paints until it is highlighted again. The width sums remembered for them are
    /// forgotten, since the caller may change them.
    [[nodiscard]] SegmentList& words() const;

    bool showInvisible : 1 = false; /// the setting with which painting last measured the segments
    /// Set while the segments' widths are being forgotten one at a time: width sums are then
    /// neither remembered, used nor carried over to new segments. A bit beside the one above, so
    /// that the line does not grow.
    bool mWidthMarksHeld : 1 = false;
    bool highlighted = false; /// segmented by a definition, so segments carry their own colours

private:
    friend class LineList;
    struct Parts;

    /// The made segments (nil buffer: the one the line was highlighted over), made from the
    /// line's start when there are none; an empty list when the line has no start.
    SegmentList& MadeWords(const GapBuffer* buffer) const;
    /// MadeWords, and where that gives none for a non-empty line a plain parse in `colour`
    /// (which may yield).
    SegmentList& EnsureWords(const GapBuffer& buffer, Color colour);
    /// The segments of the line's current text as its last highlight makes them.
    [[nodiscard]] SegmentList Remake(const GapBuffer& buffer) const;
    /// Sets the block marks, noting a change for the answers worked out from them.
    void SetBlockMarks(bool startsBlock, bool endsBlock);
    /// Forgets the made segments; the placeholders stay.
    void DropWords() const noexcept;
    /// The widths of the made segments before the first changed character, taken (with the
    /// width sums) for new segments of the line that turn out to be made alike; none while
    /// widths are being forgotten or were measured with the line's own style.
    struct CarriedWidths;
    [[nodiscard]] CarriedWidths TakeCarriedWidths() const;
    /// Gives what TakeCarriedWidths took to the new segments `made`, before they become the
    /// line's own, and keeps the width sums for them.
    void GiveCarriedWidths(CarriedWidths& carried, const SegmentList& made) const;
    /// The width sums remembered for the made segments, made ready for `font` and `size`; nil
    /// while there are none to keep (no segments, or their widths are being forgotten).
    [[nodiscard]] WidthMarks* MarksFor(const InternedString& font, int size) const;
    /// Forgets the width sums and what was known about the made segments' characters: for a new
    /// list of segments, or one a caller may change.
    void ForgetMeasures() const noexcept;
    /// A width was measured with the line's own style added (see Parts::styledWidths).
    void NoteStyledWidths() const noexcept;
    [[nodiscard]] Parts& parts() const;
    [[nodiscard]] const PlaceholderList& placeholders() const noexcept;
    /// Marks the line's segments as used last, dropping those of the line used longest ago
    /// once too many lines hold segments.
    void TouchWords() const;
    void UnlistWords() const noexcept;

    std::uint16_t mHighlights =
        0;             /// Highlight calls so far (wrapping); lets a yielding ParseLine see a newer one
    int mTabWidth = 0; /// what a tab measures as, in spaces; 0 and below: nothing

    /// The made segments and the placeholders; nil while the line has neither.
    mutable std::unique_ptr<Parts> mParts;
    /// The chunk of the line table that holds the line; nil outside a table. While set, the
    /// offset stored in the DataRange counts from the chunk's base.
    const LineChunk* mChunk = nullptr;
};
