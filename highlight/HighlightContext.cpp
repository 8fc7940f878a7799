// HighlightContext.cpp — a context's recognising pattern, its placeholder and background
// propagation, its region walk and its part of the definition file.
#include "highlight/HighlightContext.h"

#include "highlight/CombinedPattern.h"
#include "highlight/SyntaxXml.h"
#include "platform/XmlDocument.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

using SyntaxXml::Is;

namespace {

/// `inner` between `open` and `close`, built by appending: the shorter `U"(" + s + U")"` makes
/// g++ 12's optimiser warn of an overlapping copy that cannot happen.
String Enclosed(const char32_t* open, const String& inner, const char32_t* close) {
    // Builds the result by appending, so open "(", inner "a|b" and close ")" give "(a|b)".
    String text = open;
    text += inner;
    return text += close;
}

} // namespace

HighlightContext::HighlightContext(bool caseSensitive, bool addWhitespace) {
    // DotMatchAll lets "." in a sub-context's pattern run across line ends inside the region being
    // cut.
    scanner.Options().DotMatchAll = true;
    scanner.Options().CaseSensitive = caseSensitive;
    // The whitespace context is made with the flag off, so it gets no whitespace child of its own
    // and construction does not recurse. It is added before anything else, so it is always
    // subContexts.front(), which setBackgroundColor relies on. Its pattern has one group of its
    // own, so afterwards subExpressionIndex is [1] and subExpressionCount is 2.
    if (addWhitespace) {
        auto whitespace = std::make_shared<HighlightContext>(false, false);
        whitespace->setEntryRegEx(String(kWhitespacePattern));
        whitespace->setName(String(kWhitespaceName));
        addSubContext(whitespace);
    }
}

void HighlightContext::addSubContext(const Ptr& c) {
    // The child's patterns are checked under this level's options before Append runs. Both steps
    // raise before anything is stored, and push_back comes last, so subContexts and
    // subExpressionIndex keep the same length even on failure. The child's pattern is copied as it
    // is now; later changes to the child do not reach this combined pattern.
    if (!c) return;
    c->checkPatterns(scanner.Options());
    CombinedPattern::Append(searchPattern, subExpressionCount, subExpressionIndex, c->contextRegEx(),
                            scanner.Options());
    subContexts.push_back(c);
}

String HighlightContext::contextRegEx() {
    // Start and entry patterns are returned as they are and never cached. Only the derived forms
    // below are kept in _contextRegEx.
    if (!_startRegex.empty()) return _startRegex;
    if (!_entryRegEx.empty()) return _entryRegEx;
    if (!_contextRegEx.empty()) return _contextRegEx;
    // Keywords "if" and "else" give "\b(if|else)\b". Once this is built, keywords or expressions
    // added later do not change it.
    if (!keywords.empty()) {
        // Keywords are pattern fragments, inserted as they are.
        _contextRegEx = Enclosed(U"\\b(", Join(keywords, U"|"), U")\\b");
    } else if (!regexes.empty()) {
        _contextRegEx = Enclosed(U"(", Join(regexes, U"|"), U")");
    } else {
        // With no sub-contexts this is empty and stays uncached, so the next call builds it again.
        // Append turns an empty pattern into one that never matches.
        _contextRegEx = subContextRegEx();
    }
    return _contextRegEx;
}

String HighlightContext::subContextRegEx() {
    // Cached on first build. Sub-contexts added after that are left out of it.
    if (!_subContextRegEx.empty()) return _subContextRegEx;
    if (subContexts.empty()) return {};
    std::vector<String> parts;
    parts.reserve(subContexts.size());
    for (const Ptr& c : subContexts) parts.push_back(c->contextRegEx());
    _subContextRegEx = Enclosed(U"(", Join(parts, U"|"), U")");
    return _subContextRegEx;
}

void HighlightContext::addRegEx(const String& pattern) {
    if (!pattern.empty()) regexes.push_back(pattern);
}

void HighlightContext::addKeyword(const String& keyword) {
    if (!keyword.empty()) keywords.push_back(keyword);
}

void HighlightContext::checkPatterns(const RegExOptions& options) const {
    // The end pattern is checked here too. walk later searches it with the caller's options, which
    // are the same options passed in here.
    for (const String* p : {&_startRegex, &_endRegex, &_entryRegEx})
        if (!p->empty()) CombinedPattern::Check(*p, options);
    for (const String& k : keywords) CombinedPattern::Check(k, options);
    for (const String& r : regexes) CombinedPattern::Check(r, options);
}

void HighlightContext::setPlaceholderContextDef(const Ptr& p) {
    // The early return ends the recursion: a descendant that already holds a placeholder is not
    // given it twice. The loop skips p, which has just been appended, so p never gets itself as a
    // sub-context.
    if (mPlaceholderContextDef || !p) return;
    mPlaceholderContextDef = p;
    addSubContext(p);
    for (const Ptr& c : subContexts)
        if (c != p) c->setPlaceholderContextDef(p);
}

void HighlightContext::setBackgroundColor(Color c) {
    // Only a front sub-context named as the whitespace context gets the colour. A default-made
    // Color counts as no background.
    mBackgroundcolor = c;
    if (!subContexts.empty() && Is(subContexts.front()->Name(), kWhitespaceName))
        subContexts.front()->setBackgroundColor(c);
    mHasbackgroundcolor = c != Color();
}

std::vector<HighlightContext::Ptr> HighlightContext::Contexts() {
    std::vector<Ptr> result;
    // Whitespace contexts are filtered by name, not by position.
    for (const Ptr& c : subContexts)
        if (!Is(c->Name(), kWhitespaceName)) result.push_back(c);
    return result;
}

void HighlightContext::ListKeywords(std::vector<String>& a) {
    // Duplicates are kept. A keyword shared by two levels appears twice.
    a.insert(a.end(), keywords.begin(), keywords.end());
    for (const Ptr& c : subContexts) c->ListKeywords(a);
}

// ---- The region walk ----

bool HighlightContext::isDelimited() const {
    // A start pattern of blanks only makes the context undelimited. The end pattern is not
    // trimmed.
    return !Trim(_startRegex).empty() && !_endRegex.empty();
}

bool HighlightContext::highlight(StringView text, StringView matchText, int matchOffset, int textOffset,
                                 RegEx& callerScanner, SegmentList& segments, PlaceholderList& placeholders) {
    return walk(text, matchText, matchOffset, textOffset, callerScanner, &segments, placeholders);
}

bool HighlightContext::walk(StringView text, StringView matchText, int matchOffset, int textOffset,
                            RegEx& callerScanner, SegmentList* segments, PlaceholderList& placeholders) {
    const int matchEnd = matchOffset + static_cast<int>(matchText.size());
    // An undelimited context covers exactly its match.
    int regionEnd = matchEnd;
    bool open = false;
    if (isDelimited()) {
        // The end is searched in the caller's frame, from the end of the start match, so a text
        // that matches both patterns at one place does not close the region at once.
        endScanner.Options() = callerScanner.Options();
        // The pattern is reset only when it differs, so the same pattern is not set again on every
        // region.
        if (endScanner.SearchPattern() != _endRegex) endScanner.setSearchPattern(_endRegex);
        if (endScanner.Find(text, matchEnd)) {
            regionEnd = static_cast<int>(endScanner.GroupEnd(0));
        } else {
            // When no end is found, the region runs to the end of `text` and is reported as open.
            regionEnd = static_cast<int>(text.size());
            open = true;
        }
    }
    // The caller's next FindNext resumes after the whole region, not just after the start match.
    // cutRegion reads this position back as previousEnd.
    callerScanner.setSearchStartPosition(regionEnd);
    cutRegion(text, matchOffset, regionEnd, textOffset, segments, placeholders);
    return open;
}

void HighlightContext::cutRegion(StringView text, int regionStart, int regionEnd, int textOffset,
                                 SegmentList* segments, PlaceholderList& placeholders) {
    // An empty or inverted region adds nothing.
    if (regionEnd <= regionStart) return;
    // The region is searched as a text of its own (its start is a text start to the pattern),
    // in place: `text` outlives the walk below.
    const StringView region =
        text.substr(static_cast<std::size_t>(regionStart), static_cast<std::size_t>(regionEnd - regionStart));
    const int base = textOffset + regionStart; // where the region starts in the line
    if (searchPattern.empty()) {
        appendRun(region, base, segments);
        return;
    }
    if (scanner.SearchPattern() != searchPattern) scanner.setSearchPattern(searchPattern);
    const int length = static_cast<int>(region.size());
    int previousEnd = 0;
    bool anyMatch = false;
    // Each match is a token of one sub-context. Text between tokens becomes word runs in this
    // context's own style.
    for (bool found = scanner.Find(region, 0); found; found = scanner.FindNext()) {
        const int k = CombinedPattern::MatchedChild(scanner, subExpressionIndex);
        // No wrapping group took part, so the match cannot be handed to any child.
        if (k < 0) break;
        anyMatch = true;
        const Ptr& d = subContexts[static_cast<std::size_t>(k)];
        const int start = static_cast<int>(scanner.GroupStart(0));
        const int matchLength = static_cast<int>(scanner.GroupEnd(0)) - start;
        if (start > previousEnd && segments)
            segments->push_back(std::make_shared<TextSegment>(base + previousEnd, start - previousEnd,
                                                              TextSegment::kTypeWord, _color,
                                                              mBackgroundcolor, mBold, mItalic, mUnderline));
        if (!d->isPlaceholder) {
            // The child gets this region as its text and this scanner as its caller. The child
            // moves the scanner to the end of its own region, which can lie beyond its match.
            d->walk(region,
                    region.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(matchLength)),
                    start, base, scanner, segments, placeholders);
        } else {
            // The label comes from the highest-numbered group the match set. When that group's
            // start is negative, the label length is 0.
            const int label = scanner.GroupSetCount() - 1;
            const auto labelStart = scanner.GroupStart(label);
            auto placeholder = std::make_shared<TextPlaceholder>(
                base + start, matchLength, base + static_cast<int>(labelStart),
                labelStart < 0 ? 0 : static_cast<int>(scanner.GroupEnd(label) - labelStart),
                d->HighlightColor(), d->BackgroundColor(), d->Bold(), d->Italic(), d->Underline());
            if (segments) segments->push_back(placeholder);
            placeholders.push_back(std::move(placeholder));
        }
        // previousEnd is the end of the child's region, not of its match. For the comment above,
        // that is 9, not 4.
        previousEnd = static_cast<int>(scanner.SearchStartPosition());
    }
    // Matches that set no wrapping group leave anyMatch false, so the whole region becomes a
    // single run.
    if (!anyMatch) {
        // A region no sub-context cuts is one run of its kind: a lone space or tab inside a
        // context whose whitespace rule took in the placeholder rule must still be a space or a
        // tab run, or it would paint as a glyph instead of as blank room.
        appendRun(region, base, segments);
    } else if (length > previousEnd && segments) {
        segments->push_back(std::make_shared<TextSegment>(base + previousEnd, length - previousEnd,
                                                          TextSegment::kTypeWord, _color, mBackgroundcolor,
                                                          mBold, mItalic, mUnderline));
    }
}

void HighlightContext::appendRun(StringView region, int lineOffset, SegmentList* segments) const {
    if (region.empty() || !segments) return;
    const int length = static_cast<int>(region.size());
    int type = TextSegment::kTypeWord;
    // A run is a space, tab or line-end run only when the region is exactly that text. "  " (two
    // spaces) stays a word run.
    if (region == U" ")
        type = TextSegment::kTypeSpace;
    else if (region == U"\t")
        type = TextSegment::kTypeTab;
    else if (region == U"\n" || region == U"\r" || region == U"\r\n")
        type = TextSegment::kTypeLineEnd;
    // Colours apply to every kind of run. Bold, italic and underline apply only to word runs, so a
    // space in a bold context is not underlined.
    const bool styled = type == TextSegment::kTypeWord;
    segments->push_back(std::make_shared<TextSegment>(lineOffset, length, type, _color, mBackgroundcolor,
                                                      styled && mBold, styled && mItalic,
                                                      styled && mUnderline));
}

// ---- The definition file ----

void HighlightContext::appendToXMLNode(XmlNode& parent, int level) {
    XmlDocument document = parent.OwnerDocument();
    XmlNode element = parent.AppendChild(document.CreateElement(U"highlightContext"));
    element.SetAttribute(U"name", _name);
    element.SetAttribute(U"highlightColor", SyntaxXml::ColorText(_color));
    // Attributes are written only when set. A missing attribute reads back as false or no
    // background.
    if (mHasbackgroundcolor) element.SetAttribute(U"backgroundColor", SyntaxXml::ColorText(mBackgroundcolor));
    if (mBold) element.SetAttribute(U"bold", U"true");
    if (mItalic) element.SetAttribute(U"italic", U"true");
    if (mUnderline) element.SetAttribute(U"underline", U"true");

    const std::pair<StringView, const String*> patterns[] = {
        {U"startRegEx", &_startRegex}, {U"endRegEx", &_endRegex}, {U"entryRegEx", &_entryRegEx}};
    // The pattern elements are indented one level below the context. List entries go two levels
    // below.
    for (const auto& [name, pattern] : patterns) {
        if (pattern->empty()) continue;
        XmlNode child = element.AppendChild(document.CreateElement(name));
        child.AppendChild(document.CreateTextNode(*pattern));
        SyntaxXml::IndentNode(child, level + 1, false);
    }
    const std::pair<StringView, const std::vector<String>*> lists[] = {{U"keywords", &keywords},
                                                                       {U"regExes", &regexes}};
    for (const auto& [name, list] : lists) {
        if (list->empty()) continue;
        XmlNode listElement = element.AppendChild(document.CreateElement(name));
        for (const String& entry : *list) {
            XmlNode s = listElement.AppendChild(document.CreateElement(U"string"));
            s.AppendChild(document.CreateTextNode(entry));
            SyntaxXml::IndentNode(s, level + 2, false);
        }
        SyntaxXml::IndentNode(listElement, level + 1, true);
    }
    for (const Ptr& c : subContexts) {
        // These are skipped because the constructor and setPlaceholderContextDef add them again.
        // Writing them would duplicate them on load.
        if (Is(c->Name(), kWhitespaceName) || c->isPlaceholder) continue;
        c->appendToXMLNode(element, level + 1);
    }
    // The element is indented after all its children have been added.
    SyntaxXml::IndentNode(element, level, true);
}

void HighlightContext::loadFromXmlNode(const XmlNode& node) {
    _name = node.GetAttribute(U"name");
    _color = SyntaxXml::ReadColorText(node.GetAttribute(U"highlightColor"));
    // This goes through setBackgroundColor, so the whitespace child gets the colour too.
    if (const String bg = node.GetAttribute(U"backgroundColor"); !bg.empty())
        setBackgroundColor(SyntaxXml::ReadColorText(bg));
    const std::pair<StringView, bool*> styles[] = {
        {U"bold", &mBold}, {U"italic", &mItalic}, {U"underline", &mUnderline}};
    for (const auto& [name, flag] : styles)
        if (const String v = node.GetAttribute(name); !v.empty()) *flag = Is(v, U"true");

    // Children are read in document order. Element names not listed below are ignored.
    for (int i = 0; i < node.ChildCount(); ++i) {
        const XmlNode child = node.Child(i);
        const String name = child.Name();
        if (Is(name, U"startRegEx")) {
            _startRegex = SyntaxXml::ElementText(child);
        } else if (Is(name, U"endRegEx")) {
            _endRegex = SyntaxXml::ElementText(child);
        } else if (Is(name, U"entryRegEx")) {
            _entryRegEx = SyntaxXml::ElementText(child);
        } else if (Is(name, U"keywords") || Is(name, U"regExes")) {
            const bool isKeywords = Is(name, U"keywords");
            for (int j = 0; j < child.ChildCount(); ++j) {
                const XmlNode entry = child.Child(j);
                // Comment nodes inside a list are skipped. Any other entry must yield text.
                if (entry.IsComment()) continue;
                const String value = SyntaxXml::ElementText(entry);
                if (isKeywords)
                    addKeyword(value);
                else
                    addRegEx(value);
            }
        } else if (Is(name, U"highlightContext")) {
            // The child inherits this context's case sensitivity and gets its own whitespace
            // context. It is fully loaded before addSubContext, because addSubContext takes its
            // pattern as it stands at that moment.
            auto sub = std::make_shared<HighlightContext>(scanner.Options().CaseSensitive, true);
            sub->loadFromXmlNode(child);
            addSubContext(sub);
        }
    }
}
