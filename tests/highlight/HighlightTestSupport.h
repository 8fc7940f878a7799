// HighlightTestSupport.h — what the highlight tests share: runs written as plain values so a
// failing comparison reads as a table, a walk over a few lines, and a look at the group
// bookkeeping that callers cannot see but the combined patterns depend on.
#pragma once
#include "highlight/HighlightDefinition.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

#include <filesystem>
#include <ostream>
#include <vector>

struct HighlightInternals {
    static const String& SearchPattern(const HighlightDefinition& d) { return d.searchPattern; }
    static int GroupCount(const HighlightDefinition& d) { return d.subExpressionCount; }
    static const std::vector<int>& GroupIndex(const HighlightDefinition& d) { return d.subExpressionIndex; }
    static const String& SearchPattern(const HighlightContext& c) { return c.searchPattern; }
    static int GroupCount(const HighlightContext& c) { return c.subExpressionCount; }
    static const std::vector<int>& GroupIndex(const HighlightContext& c) { return c.subExpressionIndex; }
    static const std::vector<HighlightContext::Ptr>& SubContexts(const HighlightContext& c) {
        return c.subContexts;
    }
    static const std::vector<HighlightContext::Ptr>& SubContexts(const HighlightDefinition& d) {
        return d.subContexts;
    }
};

/// One run as the painter sees it.
struct StyledRun {
    int offset;
    int length;
    int type;
    std::uint32_t color;
    std::uint32_t background = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const StyledRun& r) {
    return out << "{" << r.offset << "," << r.length << ", type " << r.type << ", " << Color(r.color)
               << " on " << Color(r.background) << (r.bold ? " bold" : "") << (r.italic ? " italic" : "")
               << (r.underline ? " underline" : "") << "}";
}

inline std::vector<StyledRun> Runs(const SegmentList& segments) {
    std::vector<StyledRun> runs;
    for (const auto& s : segments) {
        const Color background =
            s->Type == TextSegment::kTypePlaceholder
                ? std::static_pointer_cast<TextPlaceholder>(s)->placeholderBackgroundColor
                : s->backgroundColor;
        runs.push_back({s->offset(), s->length(), s->Type, s->textColor.Value(), background.Value(), s->bold,
                        s->italic, s->underline});
    }
    return runs;
}

/// The highlight of one line, and the context it leaves open.
struct LineResult {
    std::vector<StyledRun> runs;
    SegmentList segments;
    PlaceholderList placeholders;
    HighlightContext::Ptr open;
};

inline LineResult HighlightLine(HighlightDefinition& d, const String& text,
                                const HighlightContext::Ptr& openContext = nullptr) {
    LineResult r;
    r.open = d.highlight(text, r.segments, r.placeholders, openContext);
    r.runs = Runs(r.segments);
    return r;
}

/// One line as a walk of the whole document from the top colours it: a line is walked followed by
/// one CR, whose run is not the line's; an empty line leaves nothing open.
struct DocumentLine {
    SegmentList segments;
    PlaceholderList placeholders;
    HighlightContext::Ptr open; /// what the line leaves open for the next
};

inline DocumentLine WalkDocumentLine(HighlightDefinition& d, const String& text,
                                     const HighlightContext::Ptr& openContext) {
    DocumentLine line;
    if (text.empty()) return line;
    line.open = d.highlight(text + U"\r", line.segments, line.placeholders, openContext);
    line.segments.pop_back();
    return line;
}

/// True when the runs cover [0, length) in order, each character once.
inline bool CoversExactly(const std::vector<StyledRun>& runs, int length) {
    int next = 0;
    for (const StyledRun& r : runs) {
        if (r.offset != next || r.length <= 0) return false;
        next += r.length;
    }
    return next == length;
}

/// The shipped definition text, found from this source file's place in the repository.
inline std::filesystem::path ZUTAScriptPath() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" /
           "ZUTAScript.txt";
}
