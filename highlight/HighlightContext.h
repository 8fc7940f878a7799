// HighlightContext.h — one highlighting rule of a syntax definition: how its text is recognised
// (a delimited region, a whole token, keywords, expressions, or the union of its sub-rules), how
// that text looks, and the sub-rules recognised inside it. Each context cuts its region with one
// combined pattern of its sub-contexts and tells the one that matched by its group number.
#pragma once
#include "platform/Color.h"
#include "platform/RegEx.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "text/LineSyntax.h"

#include <memory>
#include <vector>

class HighlightContext {
public:
    using Ptr = std::shared_ptr<HighlightContext>;

    /// Name of the sub-context that every context made with the whitespace flag starts with.
    static constexpr StringView kWhitespaceName = U"fieldwhitespace";
    /// A space, a tab, a line feed, or a carriage return with an optional line feed.
    static constexpr StringView kWhitespacePattern = U"([ ]|\\t|\\x0A|(?:\\x0D\\x0A?))";

    /// `caseSensitive` is how this context searches its own region; `addWhitespace` gives it the
    /// "fieldwhitespace" sub-context first, so spaces, tabs and line ends inside its region come
    /// out as runs of their own.
    HighlightContext(bool caseSensitive, bool addWhitespace);
    virtual ~HighlightContext() = default;
    HighlightContext(const HighlightContext&) = delete; // parents tell children apart by identity
    HighlightContext& operator=(const HighlightContext&) = delete;

    /// Appends `c` and its recognising pattern, as it is now, to this context's combined pattern.
    /// Nil is ignored. Raises RegExException, changing nothing, when a pattern of `c` does not
    /// compile.
    virtual void addSubContext(const Ptr& c);
    /// The pattern that recognises this context: its start pattern, else its entry pattern, else
    /// (built once and kept) its keywords, its expressions or the union of its sub-contexts.
    virtual String contextRegEx();
    /// Empty patterns are ignored. Nothing assembled before changes.
    virtual void addRegEx(const String& pattern);
    /// Appends the runs of this context's region to `segments` (placeholders to both lists).
    /// `text` is the text the caller searched (the line, or the parent's region), the match
    /// starts at `matchOffset` in it, and `text` itself starts at `textOffset` in the line, so
    /// runs come out line-relative. `scanner` is the caller's search object; it is left at the
    /// end of the region. True when the region is a delimited one whose end is not in `text`.
    virtual bool highlight(StringView text, StringView matchText, int matchOffset, int textOffset,
                           RegEx& scanner, SegmentList& segments, PlaceholderList& placeholders);
    /// Appends this context as a "highlightContext" element, with everything below it.
    virtual void appendToXMLNode(XmlNode& parent, int level);
    /// Empty keywords are ignored. A keyword is a pattern fragment, used as it is.
    virtual void addKeyword(const String& keyword);
    /// Reads a "highlightContext" element into this context. Raises on a fault (an element that
    /// is missing its text, a colour that cannot be read, a pattern that does not compile).
    virtual void loadFromXmlNode(const XmlNode& node);
    /// The sub-contexts, without whitespace contexts; the placeholder context once taken in.
    virtual std::vector<Ptr> Contexts();
    /// Appends this context's keywords, then those of every sub-context, depth first.
    virtual void ListKeywords(std::vector<String>& a);

    [[nodiscard]] const String& Name() const noexcept { return _name; }
    void setName(String name) { _name = std::move(name); }
    [[nodiscard]] Color HighlightColor() const noexcept { return _color; }
    void setHighlightColor(Color c) noexcept { _color = c; }
    [[nodiscard]] const String& StartRegEx() const noexcept { return _startRegex; }
    void setStartRegEx(String pattern) { _startRegex = std::move(pattern); }
    [[nodiscard]] const String& EndRegEx() const noexcept { return _endRegex; }
    void setEndRegEx(String pattern) { _endRegex = std::move(pattern); }
    [[nodiscard]] const String& EntryRegEx() const noexcept { return _entryRegEx; }
    void setEntryRegEx(String pattern) { _entryRegEx = std::move(pattern); }
    [[nodiscard]] Color BackgroundColor() const noexcept { return mBackgroundcolor; }
    /// Black means no background. A first sub-context named "fieldwhitespace" takes the same
    /// colour, so spaces inside the region carry the region's background.
    void setBackgroundColor(Color c);
    [[nodiscard]] bool Bold() const noexcept { return mBold; }
    void setBold(bool on) noexcept { mBold = on; }
    [[nodiscard]] bool Italic() const noexcept { return mItalic; }
    void setItalic(bool on) noexcept { mItalic = on; }
    [[nodiscard]] bool Underline() const noexcept { return mUnderline; }
    void setUnderline(bool on) noexcept { mUnderline = on; }
    [[nodiscard]] bool HasBackgroundColor() const noexcept { return mHasbackgroundcolor; }
    [[nodiscard]] const Ptr& PlaceholderContextDef() const noexcept { return mPlaceholderContextDef; }
    /// The first non-nil value stays: it becomes the last sub-context of this context and of
    /// every context below it. Nil changes nothing.
    void setPlaceholderContextDef(const Ptr& p);

    bool isPlaceholder = false; /// True only for the definition's placeholder context

private:
    friend class HighlightDefinition;
    friend struct HighlightInternals; // tests read the group bookkeeping

    String subContextRegEx();
    /// Raises RegExException when one of this context's own patterns does not compile alone
    /// under `options` (those of the level that will search for it).
    void checkPatterns(const RegExOptions& options) const;
    [[nodiscard]] bool isDelimited() const;
    /// highlight; the runs are appended to `segments` only when it is not nil, so a walk that
    /// keeps only contexts and placeholders makes no run objects.
    bool walk(StringView text, StringView matchText, int matchOffset, int textOffset, RegEx& scanner,
              SegmentList* segments, PlaceholderList& placeholders);
    /// Cuts [regionStart, regionEnd) of `text` into runs of this context and its sub-contexts.
    void cutRegion(StringView text, int regionStart, int regionEnd, int textOffset, SegmentList* segments,
                   PlaceholderList& placeholders);
    void appendRun(StringView region, int lineOffset, SegmentList* segments) const;

    String _name;
    Color _color;
    std::vector<Ptr> subContexts;
    String _startRegex;
    String _endRegex;
    std::vector<String> keywords;
    std::vector<String> regexes;
    String _entryRegEx;
    RegEx scanner;    /// searches searchPattern over this context's region
    RegEx endScanner; /// searches EndRegEx, so the caller's scanner keeps its place and pattern
    String _subContextRegEx;
    String _contextRegEx;
    int subExpressionCount = 0; /// capture groups in searchPattern, as the engine counts them
    String searchPattern;
    std::vector<int> subExpressionIndex; /// invariant: same length and order as subContexts
    Color mBackgroundcolor;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mHasbackgroundcolor = false;
    Ptr mPlaceholderContextDef;
};
