// TextSegment.h — one styled run of characters inside a line (a word, a space, a tab, the
// line end or a placeholder), with the pixel width it measured last cached beside the font
// and size it was measured with. Offsets count from the start of the line.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"
#include "text/DataRange.h"
#include "text/InternedString.h"

#include <memory>

class TextSegment : public DataRange {
public:
    static constexpr int kTypeWord = 0;
    static constexpr int kTypeSpace = 1;
    static constexpr int kTypeTab = 2;
    static constexpr int kTypeLineEnd = 3;
    static constexpr int kTypePlaceholder = 4;

    /// An empty word at offset 0, black on no background, plain, not measured.
    TextSegment() : TextSegment(0, 0, kTypeWord, Color(), Color(), false, false, false) {}
    /// A black word on no background over the given span, not measured.
    TextSegment(int offset, int length)
        : TextSegment(offset, length, kTypeWord, Color(), Color(), false, false, false) {}
    /// Black (0) as `backgroundColor` means no background.
    TextSegment(int offset, int length, int type, Color textColor, Color backgroundColor, bool bold,
                bool italic, bool underline);

    /// A plain TextSegment with this run's style, width cache and span; the ID is not copied.
    /// Always of class TextSegment, also for a subclass that does not override it.
    [[nodiscard]] virtual std::shared_ptr<TextSegment> Clone() const;
    /// Cuts the run after its first `n` characters (1 <= n < length): this object becomes the
    /// head and the tail is returned, both with their widths to be measured again.
    virtual std::shared_ptr<TextSegment> SplitAtLength(int n);

    int Type = kTypeWord; /// kType...
    // Style and width cache. Public because the line that paints a segment, and the highlighter
    // that makes it, read and keep them on segments other than themselves.
    int lastSize = 0;                /// integer text size with which width was measured
    double width = -1;               /// pixel width as last measured; -1 when not measured
    InternedString lastFont;         /// font name with which width was measured
    InternedString ID;               /// an identifier nothing sets or reads
    Color textColor;                 /// colour of the characters
    Color backgroundColor;           /// colour painted behind the run
    bool hasBackgroundColor = false; /// set by the constructor: black counts as no background

    bool bold = false;
    bool italic = false;
    bool underline = false;
};
