// HighlightDefinition.h — the syntax definition: the tree of highlighting contexts under one
// combined pattern, the default colour and case rule, the block markers, the symbol patterns and
// the placeholder context. It colours one line at a time for the line model, answers the block
// and symbol questions about a line, and reads and writes its XML file.
#pragma once
#include "highlight/HighlightContext.h"
#include "highlight/SymbolsDefinition.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/RegEx.h"
#include "platform/Strings.h"
#include "text/LineSyntax.h"

#include <memory>
#include <utility>
#include <vector>

class HighlightDefinition : public LineSyntax {
public:
    using ContextPtr = std::shared_ptr<HighlightContext>;

    /// An empty definition: only the top-level "fieldwhitespace" context, black default colour,
    /// case ignored, no markers, symbols or placeholders.
    HighlightDefinition();
    ~HighlightDefinition() override = default;
    HighlightDefinition(const HighlightDefinition&) = delete; // shared by every field; never copied
    HighlightDefinition& operator=(const HighlightDefinition&) = delete;

    /// Appends a top-level context after the others. Unless it is the placeholder context itself
    /// it first takes in the placeholder context, when there is one. Nil is ignored. Raises
    /// RegExException, adding nothing, when a pattern of `c` does not compile.
    virtual void addContext(const ContextPtr& c);
    /// Colours `text` into `segments` and `placeholders` (offsets relative to `text`), starting
    /// inside `openContext` when the line above left one open; returns the context still open at
    /// the end of `text`, or nil. Never yields and compiles no pattern: every pattern was
    /// assembled and compiled when the definition was built.
    ContextPtr highlight(const String& text, SegmentList& segments, PlaceholderList& placeholders,
                         const ContextPtr& openContext) override;
    /// The same walk, making no run objects: only the open context and the placeholders.
    ContextPtr highlightContexts(const String& text, PlaceholderList& placeholders,
                                 const ContextPtr& openContext) override;
    /// Writes `toXml` in place of `file` in one atomic step; False for a nil file or any failure,
    /// and the file that was there is then left as it was.
    virtual bool saveAsXml(const FolderItemPtr& file);
    /// Reads a definition text into this definition, adding to what it holds. False when the text
    /// is not a definition of a version up to 1.2 or any part of it cannot be read, including a
    /// pattern that does not compile; what was read before the fault stays.
    virtual bool loadFromXml(const String& text);
    /// Reads the file as UTF-8 and loads that text. False for a nil file or one that cannot be
    /// opened.
    virtual bool loadFromXml(const FolderItemPtr& file);
    /// The definition as XML text with LF line ends, indented one tab per level.
    virtual String toXml();
    /// True when the line matches the block-end marker.
    bool isBlockEnd(const String& text) override;
    /// The indent step of the block-start marker when the line matches it, else 0.
    int isBlockStart(const String& text) override;
    /// True when there is both a block-start and a block-end marker.
    virtual bool SupportsCodeBlocks();
    /// The top-level contexts without whitespace contexts; the placeholder context included.
    virtual std::vector<ContextPtr> Contexts();
    /// Every keyword of every context, sorted ignoring case; duplicates stay.
    virtual std::vector<String> Keywords();
    /// The symbols `text` defines, keyed by name, offsets relative to `text`; nil for none.
    /// Yields to the scheduler once per match.
    std::shared_ptr<SymbolTable> ScanSymbols(const String& text) override;
    /// Appends a symbol pattern. Nil is ignored. Raises RegExException, adding nothing, when its
    /// pattern does not compile.
    virtual void addSymbol(const std::shared_ptr<SymbolsDefinition>& s);

    [[nodiscard]] const String& Name() const noexcept { return _name; }
    void setName(String name) { _name = std::move(name); }
    [[nodiscard]] bool CaseSensitive() const noexcept { return _caseSensitive; }
    /// Applies to the definition's own search only; contexts keep the case rule they were made with.
    void setCaseSensitive(bool on);
    [[nodiscard]] Color DefaultColor() const noexcept { return _defaultColor; }
    void setDefaultColor(Color c) noexcept { _defaultColor = c; }
    /// The context that recognises placeholders; contexts added after it is set take it in.
    [[nodiscard]] const ContextPtr& PlaceholderContextDef() const noexcept { return mPlaceholderContextDef; }
    void setPlaceholderContextDef(const ContextPtr& p) { mPlaceholderContextDef = p; }

private:
    friend struct HighlightInternals; // tests read the group bookkeeping

    /// The line walk behind highlight and highlightContexts; runs go to `segments` when not nil.
    ContextPtr walk(const String& text, SegmentList* segments, PlaceholderList& placeholders,
                    const ContextPtr& openContext);
    static String bool2YN(bool value);
    static bool YN2Bool(StringView text);
    void loadElements(const XmlNode& root);
    void addBlockStartMarker(const String& pattern, double indent);
    void addBlockEndMarker(const String& pattern);

    String _name;
    std::vector<ContextPtr> subContexts; /// the first is the whitespace context
    RegEx scanner;                       /// searches searchPattern over a line
    // Kept, not made per line, so that a line's questions skip the compiled-pattern cache. The
    // marker searches never yield; the symbol scan does and searches with a copy of its own.
    RegEx blockStartScanner;
    RegEx blockEndScanner;
    RegEx symbolPrototype; /// compiled from symbolPattern once used
    Color _defaultColor;
    bool _caseSensitive = false;
    int subExpressionCount = 0; /// capture groups in searchPattern, as the engine counts them
    String searchPattern;
    std::vector<int> subExpressionIndex; /// invariant: same length and order as subContexts
    /// Marker pattern and indent step, in the order read; only the first entry is used. Patterns
    /// compare ignoring case, as the framework's dictionary keys do.
    std::vector<std::pair<String, double>> blockStartDef;
    std::vector<String> blockEndDef; /// as blockStartDef, without a value
    std::vector<std::shared_ptr<SymbolsDefinition>> Symbols;
    int symbolCount = 0;
    std::vector<int> symbolIndex; /// invariant: same length and order as Symbols
    String symbolPattern;
    ContextPtr mPlaceholderContextDef;
};
