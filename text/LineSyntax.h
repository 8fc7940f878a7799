// LineSyntax.h — what a line needs of the syntax definition to highlight itself. The line model
// sits below the highlighter, so it names only this interface; the definition implements it.
#pragma once
#include "platform/Strings.h"
#include "text/DocumentSymbol.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

#include <memory>
#include <vector>

class HighlightContext; // opaque here: a line only keeps the context its highlight left open

using SegmentList = std::vector<std::shared_ptr<TextSegment>>;
using PlaceholderList = std::vector<std::shared_ptr<TextPlaceholder>>;

class LineSyntax {
public:
    virtual ~LineSyntax() = default;
    /// Appends the runs of `text` (offsets relative to it) to `segments`, every placeholder to
    /// both lists, starting inside `openContext`; returns the context still open at the end.
    virtual std::shared_ptr<HighlightContext>
    highlight(const String& text, SegmentList& segments, PlaceholderList& placeholders,
              const std::shared_ptr<HighlightContext>& openContext) = 0;
    /// The same walk without keeping its runs: the context still open at the end, and every
    /// placeholder appended to `placeholders`. What a line keeps of its highlight; its runs are
    /// made again with `highlight` when they are wanted.
    virtual std::shared_ptr<HighlightContext>
    highlightContexts(const String& text, PlaceholderList& placeholders,
                      const std::shared_ptr<HighlightContext>& openContext) {
        SegmentList runs;
        return highlight(text, runs, placeholders, openContext);
    }
    /// The indent number of the block-start marker the line matches, or 0.
    virtual int isBlockStart(const String& text) = 0;
    virtual bool isBlockEnd(const String& text) = 0;
    /// The symbols the line defines, offsets relative to the line; nil when there are none.
    virtual std::shared_ptr<SymbolTable> ScanSymbols(const String& text) = 0;
};
