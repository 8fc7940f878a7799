// HighlightDefinition.cpp — the definition's combined pattern, the line walk, the block and
// symbol questions, and the reader and writer of the definition file.
#include "highlight/HighlightDefinition.h"

#include "highlight/CombinedPattern.h"
#include "highlight/SyntaxXml.h"
#include "platform/IOException.h"
#include "platform/TextInputStream.h"
#include "platform/Thread.h"
#include "platform/XmlDocument.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

#include <algorithm>
#include <cmath>

using SyntaxXml::Is;

namespace {
// Upper bound on the version attribute that loadFromXml accepts (a file marked 1.3 is refused
// before any element is read); toXml writes it through the "#.0" format, giving "1.2".
constexpr double kHighestVersion = 1.2;
} // namespace

// The whitespace context is added here, ahead of any context read from a file, so it is always the
// first entry of subContexts and of subExpressionIndex; Contexts and toXml leave it out by its
// name.
HighlightDefinition::HighlightDefinition() {
    // addContext passes scanner.Options() to checkPatterns and to CombinedPattern::Append, so
    // every context added after this line is checked and combined with DotMatchAll on.
    scanner.Options().DotMatchAll = true;
    auto whitespace = std::make_shared<HighlightContext>(false, false);
    whitespace->setEntryRegEx(String(HighlightContext::kWhitespacePattern));
    whitespace->setName(String(HighlightContext::kWhitespaceName));
    addContext(whitespace);
}

// Only the scanner's options change; contexts already added keep the options they were checked
// with, which is why loadFromXml checks searchPattern again once the case rule is final.
void HighlightDefinition::setCaseSensitive(bool on) {
    _caseSensitive = on;
    scanner.Options().CaseSensitive = on;
}

void HighlightDefinition::addContext(const ContextPtr& c) {
    if (!c) return;
    // The placeholder context must be in before the recognising pattern is taken: a context
    // recognised by the union of its sub-contexts then recognises placeholders too.
    if (c != mPlaceholderContextDef) c->setPlaceholderContextDef(mPlaceholderContextDef);
    // checkPatterns runs before both appends, so a context whose pattern fails to compile leaves
    // searchPattern, subExpressionIndex and subContexts as they were.
    c->checkPatterns(scanner.Options());
    // This Append and the push_back below must stay paired: walk turns a match into subContexts[k]
    // through the k-th entry of subExpressionIndex, so the two tables must grow together.
    CombinedPattern::Append(searchPattern, subExpressionCount, subExpressionIndex, c->contextRegEx(),
                            scanner.Options());
    subContexts.push_back(c);
}

// The filter goes by name, so any context carrying the whitespace name is dropped, not only the
// first one.
std::vector<HighlightDefinition::ContextPtr> HighlightDefinition::Contexts() {
    std::vector<ContextPtr> result;
    for (const ContextPtr& c : subContexts)
        if (!Is(c->Name(), HighlightContext::kWhitespaceName)) result.push_back(c);
    return result;
}

std::vector<String> HighlightDefinition::Keywords() {
    std::vector<String> words;
    for (const ContextPtr& c : subContexts) c->ListKeywords(words);
    // Ordering ignores case first and breaks ties by plain comparison, so equal-ignoring-case
    // words get a fixed order; with {"if", "else", "Else"} the result is "Else", "else", "if".
    std::stable_sort(words.begin(), words.end(), [](const String& a, const String& b) {
        const int order = CompareIgnoreCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return words;
}

bool HighlightDefinition::SupportsCodeBlocks() {
    // A file that gives only one of the two markers still leaves this false.
    return !blockStartDef.empty() && !blockEndDef.empty();
}

// ---- The line walk ----

HighlightDefinition::ContextPtr HighlightDefinition::highlight(const String& text, SegmentList& segments,
                                                               PlaceholderList& placeholders,
                                                               const ContextPtr& openContext) {
    // The only difference from highlightContexts is the segment list; placeholders are collected
    // either way.
    return walk(text, &segments, placeholders, openContext);
}

HighlightDefinition::ContextPtr HighlightDefinition::highlightContexts(const String& text,
                                                                       PlaceholderList& placeholders,
                                                                       const ContextPtr& openContext) {
    // With a nil segment list, walk's plainRun and placeholder branch push no runs, but the open
    // context and placeholders come out the same.
    return walk(text, nullptr, placeholders, openContext);
}

HighlightDefinition::ContextPtr HighlightDefinition::walk(const String& text, SegmentList* segments,
                                                          PlaceholderList& placeholders,
                                                          const ContextPtr& openContext) {
    // Every caller shares the search objects of the definition and its contexts; a switch to
    // another thread halfway through a line would hand it a search object in mid-walk.
    const NoYieldScope noYield;
    // The scanner's pattern is replaced only when addContext has changed searchPattern since the
    // last walk, so a steady definition keeps the same compiled search.
    if (scanner.SearchPattern() != searchPattern) scanner.setSearchPattern(searchPattern);
    // Only a delimited region stays open; a placeholder never does.
    ContextPtr pending = openContext && !openContext->isPlaceholder ? openContext : nullptr;
    // The scanner searches `text` in place; `text` outlives the walk and does not change in it.
    bool found = false;
    // While a context from the line above is pending, no search is made yet; the first loop pass
    // continues that context from offset 0 with an empty match text.
    if (!pending) found = scanner.Find(text, 0);
    int previousEnd = 0;
    ContextPtr result;
    // Emits the gap between two matches as a default-coloured word run; an empty or reversed span
    // emits nothing. Example: previousEnd 4 and a match at 9 give a run at offset 4 with length 5.
    const auto plainRun = [&](int from, int to) {
        if (to > from && segments)
            segments->push_back(std::make_shared<TextSegment>(from, to - from, TextSegment::kTypeWord,
                                                              _defaultColor, Color(), false, false, false));
    };
    while (pending || found) {
        ContextPtr c;
        StringView matchText;
        int start = 0;
        const bool continuing = pending != nullptr;
        if (continuing) {
            c = std::move(pending);
            pending = nullptr;
        } else {
            // A negative k means no child alternative can be named for the match; the loop ends
            // and the rest of the line from previousEnd becomes one plain run.
            const int k = CombinedPattern::MatchedChild(scanner, subExpressionIndex);
            if (k < 0) break;
            c = subContexts[static_cast<std::size_t>(k)];
            start = static_cast<int>(scanner.GroupStart(0));
            matchText = StringView(text).substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(scanner.GroupEnd(0) - start));
        }
        // For a continued context start is 0 and previousEnd is 0, so this emits nothing.
        plainRun(previousEnd, start);
        previousEnd = start;
        if (!c->isPlaceholder) {
            // A true return makes c the context reported open at the end of the line; a later
            // context that also returns true replaces it.
            if (c->walk(text, matchText, start, 0, scanner, segments, placeholders)) result = c;
        } else {
            // The label is the last capture group of the match; a negative start means it took no
            // part, and the label length is then 0. Example: a match at 10 of length 8 with the
            // label at 12..17 gives TextPlaceholder(10, 8, 12, 5, ...).
            const int label = scanner.GroupSetCount() - 1;
            const auto labelStart = scanner.GroupStart(label);
            auto placeholder = std::make_shared<TextPlaceholder>(
                start, static_cast<int>(matchText.size()), static_cast<int>(labelStart),
                labelStart < 0 ? 0 : static_cast<int>(scanner.GroupEnd(label) - labelStart),
                c->HighlightColor(), c->BackgroundColor(), c->Bold(), c->Italic(), c->Underline());
            // The same placeholder object goes into both lists.
            if (segments) segments->push_back(placeholder);
            placeholders.push_back(std::move(placeholder));
        }
        // The next plain run starts where the scanner's next search would begin, so text already
        // taken by the context or placeholder is not emitted again as plain.
        previousEnd = static_cast<int>(scanner.SearchStartPosition());
        // The context left open by the line above has not been searched for on this line; the
        // scan proper starts behind its region. Later searches go on from the last match, which
        // never takes the same empty match twice.
        found = continuing ? scanner.Find(text, previousEnd) : scanner.FindNext();
    }
    // The tail after the last match; a line with no match at all becomes a single plain run.
    plainRun(previousEnd, static_cast<int>(text.size()));
    return result;
}

// ---- Block markers and symbols ----

void HighlightDefinition::addBlockStartMarker(const String& pattern, double indent) {
    // A pattern equal to a stored one, ignoring case, only replaces its indent step; it never adds
    // a second entry.
    for (auto& entry : blockStartDef)
        if (Is(entry.first, pattern)) {
            entry.second = indent;
            return;
        }
    blockStartDef.emplace_back(pattern, indent);
}

void HighlightDefinition::addBlockEndMarker(const String& pattern) {
    // A duplicate end pattern, compared ignoring case, is dropped.
    for (const String& entry : blockEndDef)
        if (Is(entry, pattern)) return;
    blockEndDef.push_back(pattern);
}

int HighlightDefinition::isBlockStart(const String& text) {
    // Returns 0 both for no match and for a match whose step rounds to 0; std::lround rounds
    // halves away from zero, so 0.4 gives 0 and 2.5 gives 3.
    if (blockStartDef.empty()) return 0;
    blockStartScanner.setSearchPattern(blockStartDef.front().first);
    if (!blockStartScanner.Find(text, 0)) return 0;
    // The writer stores the step with the pattern "#", which rounds; reading it back rounds too.
    return static_cast<int>(std::lround(blockStartDef.front().second));
}

bool HighlightDefinition::isBlockEnd(const String& text) {
    // Only the first end marker is searched for; the others read from a file are kept but never
    // used.
    if (blockEndDef.empty()) return false;
    blockEndScanner.setSearchPattern(blockEndDef.front());
    return blockEndScanner.Find(text, 0);
}

void HighlightDefinition::addSymbol(const std::shared_ptr<SymbolsDefinition>& s) {
    if (!s) return;
    // Symbol patterns are combined with default-constructed options rather than the scanner's, so
    // neither setCaseSensitive nor DotMatchAll applies to them.
    CombinedPattern::Append(symbolPattern, symbolCount, symbolIndex, s->EntryRegex(), RegExOptions());
    Symbols.push_back(s);
}

std::shared_ptr<SymbolTable> HighlightDefinition::ScanSymbols(const String& text) {
    // With no symbol pattern nothing is searched and the answer is nil.
    if (symbolPattern.empty()) return nullptr;
    if (symbolPrototype.SearchPattern() != symbolPattern) {
        symbolPrototype.setSearchPattern(symbolPattern);
        (void)symbolPrototype.Find(StringView()); // compiles once, for every copy below
    }
    // A search object of its own: the scan yields, and another thread may scan meanwhile. The
    // caller's `text` stays alive across those yields, so it is searched in place.
    RegEx search = symbolPrototype;
    std::shared_ptr<SymbolTable> table;
    for (bool found = search.Find(text, 0); found; found = search.FindNext()) {
        Thread::YieldPoint();
        // k selects Symbols[k] through symbolIndex, which grows in step with Symbols in addSymbol.
        const int k = CombinedPattern::MatchedChild(search, symbolIndex);
        if (k < 0) break;
        const auto start = search.GroupStart(0);
        String name = Trim(StringView(text).substr(static_cast<std::size_t>(start),
                                                   static_cast<std::size_t>(search.GroupEnd(0) - start)));
        // A match that trims to nothing is skipped; the table is made only at the first named
        // match, so a text with none returns nil.
        if (name.empty()) continue;
        if (!table) table = std::make_shared<SymbolTable>();
        table->Set(std::make_shared<DocumentSymbol>(std::move(name), static_cast<int>(start),
                                                    Symbols[static_cast<std::size_t>(k)]->Type()));
    }
    if (!table || table->Count() == 0) return nullptr;
    return table;
}

// ---- Reading ----

String HighlightDefinition::bool2YN(bool value) {
    return value ? U"yes" : U"no";
}

// Only "yes", compared ignoring case, reads as true; "no", any other word, an empty value or a
// missing attribute all read as false.
bool HighlightDefinition::YN2Bool(StringView text) {
    return Is(text, U"yes");
}

bool HighlightDefinition::loadFromXml(const FolderItemPtr& file) {
    if (!file) return false;
    const auto stream = file->OpenAsTextFile();
    // A nil file and a file that cannot be opened both give false before anything is read.
    if (!stream) return false;
    const String text = stream->ReadAll(Encodings::UTF8());
    stream->Close();
    return loadFromXml(text);
}

// Elements are added to this definition as it stands; a failure inside loadElements returns false
// through the catch, but the contexts, markers and symbols added before it remain.
bool HighlightDefinition::loadFromXml(const String& text) {
    try {
        XmlDocument document;
        document.LoadXml(text);
        if (document.ChildCount() == 0) return false;
        const XmlNode root = document.Child(0);
        if (!Is(root.Name(), U"highlightDefinition")) return false;
        if (Val(root.GetAttribute(U"version")) > kHighestVersion) return false;
        loadElements(root);
        // Compiling the definition's own pattern with the case rule it ended with also keeps that
        // compile out of the first line walk.
        CombinedPattern::Check(searchPattern, scanner.Options());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Order of elements matters: addContext gives a context the placeholder context only when it is
// added, so contexts read before a placeholders element never take it in. Element names not listed
// here are ignored, and a repeated name element overwrites the earlier one.
void HighlightDefinition::loadElements(const XmlNode& root) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        const XmlNode element = root.Child(i);
        const String name = element.Name();
        if (Is(name, U"name")) {
            _name = SyntaxXml::ElementText(element);
        } else if (Is(name, U"blockStartMarker")) {
            const String pattern = SyntaxXml::ElementText(element);
            // Compiling here makes a bad marker pattern throw before it is stored, ending the
            // load.
            CombinedPattern::Check(pattern, RegExOptions());
            addBlockStartMarker(pattern, Val(element.GetAttribute(U"indent")));
        } else if (Is(name, U"blockEndMarker")) {
            const String pattern = SyntaxXml::ElementText(element);
            CombinedPattern::Check(pattern, RegExOptions());
            addBlockEndMarker(pattern);
        } else if (Is(name, U"symbols")) {
            for (int j = 0; j < element.ChildCount(); ++j) {
                const XmlNode child = element.Child(j);
                if (child.Type() != XmlNodeType::Element) continue;
                auto symbol = std::make_shared<SymbolsDefinition>();
                symbol->loadFromXmlNode(child);
                addSymbol(symbol);
            }
        } else if (Is(name, U"placeholders")) {
            auto placeholder = std::make_shared<HighlightContext>(false, false);
            // Set before addContext below, so addContext's comparison sees this context as the
            // placeholder context and does not hand it to itself; a second placeholders element
            // replaces the reference, while the first stays in subContexts.
            mPlaceholderContextDef = placeholder;
            placeholder->setEntryRegEx(SyntaxXml::ElementText(element));
            placeholder->isPlaceholder = true;
            placeholder->setName(U"Placeholders");
            // An absent or empty attribute leaves the context's own setting; a style flag is on
            // only for "true", compared ignoring case.
            if (const String c = element.GetAttribute(U"highlightColor"); !c.empty())
                placeholder->setHighlightColor(SyntaxXml::ReadColorText(c));
            if (const String c = element.GetAttribute(U"backgroundColor"); !c.empty())
                placeholder->setBackgroundColor(SyntaxXml::ReadColorText(c));
            if (const String v = element.GetAttribute(U"bold"); !v.empty())
                placeholder->setBold(Is(v, U"true"));
            if (const String v = element.GetAttribute(U"italic"); !v.empty())
                placeholder->setItalic(Is(v, U"true"));
            if (const String v = element.GetAttribute(U"underline"); !v.empty())
                placeholder->setUnderline(Is(v, U"true"));
            addContext(placeholder);
        } else if (Is(name, U"contexts")) {
            // Both are read before any child, so every context in this element is made with this
            // case rule; a missing caseSensitive attribute means case is ignored.
            _defaultColor = SyntaxXml::ReadColorText(element.GetAttribute(U"defaultColor"));
            setCaseSensitive(YN2Bool(element.GetAttribute(U"caseSensitive")));
            for (int j = 0; j < element.ChildCount(); ++j) {
                const XmlNode child = element.Child(j);
                if (child.Type() != XmlNodeType::Element) continue;
                auto context = std::make_shared<HighlightContext>(_caseSensitive, true);
                context->loadFromXmlNode(child);
                addContext(context);
            }
        }
    }
}

// ---- Writing ----

String HighlightDefinition::toXml() {
    XmlDocument document;
    XmlNode root = document.AppendChild(document.CreateElement(U"highlightDefinition"));
    // The version written is always kHighestVersion, whatever version the definition was read
    // from.
    root.SetAttribute(U"version", Format(kHighestVersion, U"#.0"));

    // Each call appends to root, so the output order follows the calls below: name, markers,
    // symbols, placeholders, contexts, which puts placeholders ahead of contexts as loadElements
    // needs.
    const auto textElement = [&](StringView name, const String& text) {
        XmlNode element = root.AppendChild(document.CreateElement(name));
        element.AppendChild(document.CreateTextNode(text));
        return element;
    };
    XmlNode nameElement = textElement(U"name", _name);
    SyntaxXml::IndentNode(nameElement, 1, false);
    // Each marker is written when its table has one, so what is written always reads back.
    if (!blockStartDef.empty()) {
        XmlNode start = textElement(U"blockStartMarker", blockStartDef.front().first);
        start.SetAttribute(U"indent", Format(blockStartDef.front().second, U"#"));
        SyntaxXml::IndentNode(start, 1, false);
    }
    if (!blockEndDef.empty()) {
        XmlNode end = textElement(U"blockEndMarker", blockEndDef.front());
        SyntaxXml::IndentNode(end, 1, false);
    }

    // The symbols element is written even when there are no symbols; it then reads back as no
    // symbols.
    XmlNode symbols = root.AppendChild(document.CreateElement(U"symbols"));
    for (const auto& s : Symbols) s->appendToXMLNode(symbols, 2);
    SyntaxXml::IndentNode(symbols, 1, true);

    // highlightColor is always written; background and style attributes only when set, since their
    // absence reads back as the context's defaults.
    if (const ContextPtr& p = mPlaceholderContextDef) {
        XmlNode placeholders = textElement(U"placeholders", p->EntryRegEx());
        placeholders.SetAttribute(U"highlightColor", SyntaxXml::ColorText(p->HighlightColor()));
        if (p->HasBackgroundColor())
            placeholders.SetAttribute(U"backgroundColor", SyntaxXml::ColorText(p->BackgroundColor()));
        if (p->Bold()) placeholders.SetAttribute(U"bold", U"true");
        if (p->Italic()) placeholders.SetAttribute(U"italic", U"true");
        if (p->Underline()) placeholders.SetAttribute(U"underline", U"true");
        SyntaxXml::IndentNode(placeholders, 1, false);
    }

    XmlNode contexts = root.AppendChild(document.CreateElement(U"contexts"));
    contexts.SetAttribute(U"defaultColor", SyntaxXml::ColorText(_defaultColor));
    contexts.SetAttribute(U"caseSensitive", bool2YN(_caseSensitive));
    for (const ContextPtr& c : subContexts) {
        // The whitespace context is made by the constructor and the placeholder context has its
        // own element, so writing either here would add it twice on reading back.
        if (Is(c->Name(), HighlightContext::kWhitespaceName) || c->isPlaceholder) continue;
        c->appendToXMLNode(contexts, 2);
    }
    SyntaxXml::IndentNode(contexts, 1, true);
    SyntaxXml::IndentNode(root, 0, true);
    return document.ToString(U"\n");
}

bool HighlightDefinition::saveAsXml(const FolderItemPtr& file) {
    if (!file) return false;
    try {
        // The whole text exists before the file is touched, and the file is replaced in one
        // step, so a failure anywhere leaves the old file as it was.
        const String text = toXml();
        // The text is encoded as UTF-8, the encoding the file overload of loadFromXml reads with.
        file->SaveBytes(ToUtf8(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
