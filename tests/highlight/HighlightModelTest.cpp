// HighlightModelTest.cpp — the definition's tree of contexts: combined patterns and their group
// numbers, recognising patterns, placeholder and background propagation, and the lists.
#include "HighlightTestSupport.h"
#include "platform/RegEx.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
using Ptr = HighlightContext::Ptr;

Ptr Context(bool addWhitespace = true) {
    // With addWhitespace true the context starts with the whitespace sub-context the later tests
    // look at; with false its recognising pattern is empty.
    return std::make_shared<HighlightContext>(false, addWhitespace);
}

// Names matter because the lists leave out contexts named like whitespace contexts.
Ptr Named(const String& name, bool addWhitespace = true) {
    auto c = Context(addWhitespace);
    c->setName(name);
    return c;
}
} // namespace

TEST(HighlightModel, NewDefinitionHoldsOnlyTheWhitespaceContext) {
    HighlightDefinition d;
    EXPECT_TRUE(d.Contexts().empty());
    // Only the whitespace rule is searched: space, tab, LF, or CR with an optional LF; the outer
    // and inner parentheses are two capturing groups and the (?: group is not counted.
    EXPECT_EQ(HighlightInternals::SearchPattern(d), U"(([ ]|\\t|\\x0A|(?:\\x0D\\x0A?)))");
    // Two capturing groups, the outer and the inner one of the whitespace pattern.
    EXPECT_EQ(HighlightInternals::GroupCount(d), 2);
    // The whitespace context is the only one, and its outer group is number 1.
    EXPECT_EQ(HighlightInternals::GroupIndex(d), std::vector<int>{1});
    EXPECT_EQ(d.DefaultColor(), Color(0));
    EXPECT_FALSE(d.CaseSensitive());
    EXPECT_FALSE(d.SupportsCodeBlocks());
    EXPECT_EQ(d.PlaceholderContextDef(), nullptr);
}

TEST(HighlightModel, KeywordsAreRecognisedAsOneWordBoundedAlternation) {
    auto c = Context();
    c->addKeyword(U"MOVE");
    c->addKeyword(U"WAIT");
    // Keywords are joined into one group bounded by \b on both sides, so MOVE inside MOVED does
    // not match.
    EXPECT_EQ(c->contextRegEx(), U"\\b(MOVE|WAIT)\\b");
    // Keywords belong to the context's own recognition, not to the search inside its region.
    EXPECT_EQ(HighlightInternals::SearchPattern(*c), U"(([ ]|\\t|\\x0A|(?:\\x0D\\x0A?)))");
    c->addKeyword(U"JUMP");
    // The recognising pattern stays as it was first built: JUMP, added after it was read, does not
    // appear in it.
    EXPECT_EQ(c->contextRegEx(), U"\\b(MOVE|WAIT)\\b");
}

// The order of choice tested here is start pattern, entry pattern, keywords, expressions, and last
// the joined patterns of the sub-contexts.
TEST(HighlightModel, RecognisingPatternTakesTheFirstKindPresent) {
    auto c = Context(false);
    EXPECT_EQ(c->contextRegEx(), U"");
    c->addRegEx(U"a+");
    c->addRegEx(U"b+");
    c->addKeyword(U"K");
    c->setEntryRegEx(U"entry");
    c->setStartRegEx(U"start");
    EXPECT_EQ(c->contextRegEx(), U"start");
    c->setStartRegEx(U"");
    EXPECT_EQ(c->contextRegEx(), U"entry");
    c->setEntryRegEx(U"");
    EXPECT_EQ(c->contextRegEx(), U"\\b(K)\\b"); // keywords win over expressions
    auto e = Context(false);
    e->addRegEx(U"a+");
    e->addRegEx(U"b+");
    // Expressions are joined in one group without word bounds.
    EXPECT_EQ(e->contextRegEx(), U"(a+|b+)");
    auto u = Context(false);
    auto a = Context(false);
    a->setEntryRegEx(U"x");
    auto b = Context(false);
    b->setEntryRegEx(U"y");
    u->addSubContext(a);
    u->addSubContext(b);
    // A context with no pattern of its own is recognised by the patterns of its sub-contexts,
    // joined as alternatives.
    EXPECT_EQ(u->contextRegEx(), U"(x|y)");
}

TEST(HighlightModel, GroupNumbersAreTheEnginesAlsoForNamedGroups) {
    // A named group is numbered by the engine; counting it as nothing would send every later
    // match to the wrong context.
    HighlightDefinition d;
    auto named = Context();
    named->setEntryRegEx(U"(?<word>ab)c");
    auto escaped = Context();
    escaped->setEntryRegEx(U"\\((x)[(]");
    auto last = Context();
    last->setEntryRegEx(U"z");
    d.addContext(named);
    d.addContext(escaped);
    d.addContext(last);
    // Each context is wrapped in one group: whitespace takes 1 and 2, the wrapper for (?<word>ab)c
    // takes 3 and the named group 4, the wrapper for \((x)[(] takes 5 and (x) 6 while the escaped
    // and bracketed parentheses take none, and z's wrapper takes 7.
    EXPECT_EQ(HighlightInternals::GroupIndex(d), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(HighlightInternals::GroupCount(d), 7);
    // The bookkeeping must agree with the regex engine's own count of groups in the combined
    // pattern.
    EXPECT_EQ(RegEx::CaptureCount(HighlightInternals::SearchPattern(d)), 7);
}

TEST(HighlightModel, APatternThatDoesNotCompileIsRefusedAndChangesNothing) {
    HighlightDefinition d;
    const String before = HighlightInternals::SearchPattern(d);
    for (const auto& setUp : std::vector<std::function<void(HighlightContext&)>>{
             [](HighlightContext& c) { c.setEntryRegEx(U"(unclosed"); },
             [](HighlightContext& c) { c.addKeyword(U"MO)VE"); },
             [](HighlightContext& c) {
                 c.setStartRegEx(U"/\\*");
                 c.setEndRegEx(U"[");
             },
             [](HighlightContext& c) {
                 c.setEntryRegEx(U"x");
                 // The entry pattern x compiles and would be chosen for recognition, yet the
                 // broken expression still makes the add fail, so every pattern is compiled, not
                 // only the chosen one.
                 c.addRegEx(U"a{2,1}");
             },
         }) {
        auto c = Context();
        setUp(*c);
        EXPECT_THROW(d.addContext(c), RegExException);
    }
    // A refused add leaves the combined search pattern as it was before.
    EXPECT_EQ(HighlightInternals::SearchPattern(d), before);
    EXPECT_TRUE(d.Contexts().empty());
}

TEST(HighlightModel, PlaceholderIsTakenInByEveryContextBelowOnce) {
    auto p = Named(U"Placeholders", false);
    p->setEntryRegEx(U"<#[^#]*#>");
    auto parent = Named(U"parent", false);
    auto a = Named(U"A", false);
    auto b = Named(U"B", false);
    parent->addSubContext(a);
    parent->addSubContext(b);

    parent->setPlaceholderContextDef(nullptr); // nil leaves the context as it was
    EXPECT_EQ(parent->Contexts(), (std::vector<Ptr>{a, b}));
    parent->setPlaceholderContextDef(p);
    // The placeholder is appended to the parent and to each child already present.
    EXPECT_EQ(parent->Contexts(), (std::vector<Ptr>{a, b, p}));
    EXPECT_EQ(a->Contexts(), std::vector<Ptr>{p});
    EXPECT_EQ(b->Contexts(), std::vector<Ptr>{p});
    // The placeholder does not take itself in.
    EXPECT_TRUE(p->Contexts().empty());

    auto other = Named(U"other", false);
    parent->setPlaceholderContextDef(other);
    // Once a placeholder is set, a second one is ignored and the first stays in every list.
    EXPECT_EQ(parent->PlaceholderContextDef(), p);
    EXPECT_EQ(parent->Contexts(), (std::vector<Ptr>{a, b, p}));
}

TEST(HighlightModel, OnlyContextsAddedAfterThePlaceholderTakeItIn) {
    HighlightDefinition d;
    auto early = Named(U"early");
    d.addContext(early);
    auto p = Named(U"Placeholders", false);
    p->setEntryRegEx(U"<#[^#]*#>");
    // The definition does not mark the context as a placeholder itself, so the flag is set here by
    // hand.
    p->isPlaceholder = true;
    d.setPlaceholderContextDef(p);
    d.addContext(p);
    auto late = Named(U"late");
    d.addContext(late);

    EXPECT_EQ(d.Contexts(), (std::vector<Ptr>{early, p, late}));
    EXPECT_TRUE(p->Contexts().empty());
    EXPECT_TRUE(early->Contexts().empty());
    // Only the context added after setPlaceholderContextDef takes the placeholder in.
    EXPECT_EQ(late->Contexts(), std::vector<Ptr>{p});
    // The whitespace rule inside the late context took it in too; the definition's own did not.
    const auto& lateWhitespace = HighlightInternals::SubContexts(*late).front();
    EXPECT_EQ(lateWhitespace->Contexts(), std::vector<Ptr>{p});
    EXPECT_TRUE(HighlightInternals::SubContexts(d).front()->Contexts().empty());
}

TEST(HighlightModel, BackgroundReachesOnlyALeadingWhitespaceContext) {
    auto withWhitespace = Context();
    withWhitespace->setBackgroundColor(Color(0xFFFFE0));
    EXPECT_TRUE(withWhitespace->HasBackgroundColor());
    // The background is passed on to the leading whitespace sub-context.
    EXPECT_EQ(HighlightInternals::SubContexts(*withWhitespace).front()->BackgroundColor(), Color(0xFFFFE0));
    withWhitespace->setBackgroundColor(Color(0));
    // A background of zero counts as no background at all.
    EXPECT_FALSE(withWhitespace->HasBackgroundColor());

    auto plain = Context(false);
    auto first = Named(U"first", false);
    auto whitespaceLater = Named(U"FieldWhitespace", false);
    plain->addSubContext(first);
    plain->addSubContext(whitespaceLater);
    plain->setBackgroundColor(Color(0x102030));
    // Without a leading whitespace context nothing is passed on, not even to a sub-context named
    // FieldWhitespace that comes later in the list.
    EXPECT_EQ(first->BackgroundColor(), Color(0));
    EXPECT_EQ(whitespaceLater->BackgroundColor(), Color(0));
}

TEST(HighlightModel, ListsLeaveOutWhitespaceContextsInAnyCaseAndSortKeywords) {
    HighlightDefinition d;
    auto a = Named(U"A");
    a->addKeyword(U"wait");
    a->addKeyword(U"MOVE");
    auto b = Named(U"B");
    b->addKeyword(U"CALL");
    b->addKeyword(U"MOVE");
    // The name is all upper case and the context is still left out, so whitespace names are
    // compared ignoring letter case.
    auto shouty = Named(U"FIELDWHITESPACE", false);
    shouty->setEntryRegEx(U"\\s");
    d.addContext(a);
    d.addContext(shouty);
    d.addContext(b);
    EXPECT_EQ(d.Contexts(), (std::vector<Ptr>{a, b}));
    // Keywords from all contexts are sorted by code point with duplicates kept, so upper-case
    // "MOVE" comes before lower-case "wait".
    EXPECT_EQ(d.Keywords(), (std::vector<String>{U"CALL", U"MOVE", U"MOVE", U"wait"}));
}

TEST(HighlightModel, EmptyAdditionsChangeNothing) {
    HighlightDefinition d;
    // Null contexts, sub-contexts and empty strings are ignored.
    d.addContext(nullptr);
    auto c = Context();
    c->addSubContext(nullptr);
    c->addKeyword(U"");
    c->addRegEx(U"");
    EXPECT_TRUE(d.Contexts().empty());
    EXPECT_EQ(HighlightInternals::GroupCount(*c), 2);
    // With nothing of its own, the context is recognised by its whitespace sub-context's pattern,
    // as in the join of sub-context patterns above.
    EXPECT_EQ(c->contextRegEx(), U"(([ ]|\\t|\\x0A|(?:\\x0D\\x0A?)))");
}

TEST(HighlightModel, CaseRuleOfTheDefinitionLeavesItsContextsAlone) {
    HighlightDefinition d;
    auto c = Context();
    c->addKeyword(U"MOVE");
    d.addContext(c);
    // Set after the context was added, and it applies to the definition's own matching, not to the
    // context's settings.
    d.setCaseSensitive(true);
    SegmentList segments;
    PlaceholderList placeholders;
    d.highlight(U"move MOVE", segments, placeholders, nullptr);
    // "move" no longer matches at the top level; "MOVE" does.
    ASSERT_EQ(segments.size(), 3u);
    // The first run covers the four letters of "move", the space is the second run, and the third
    // starts at "MOVE" at offset 5.
    EXPECT_EQ(segments[0]->length(), 4);
    EXPECT_EQ(segments[2]->offset(), 5);
}
