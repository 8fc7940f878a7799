// PaTrieTest.cpp — the completion tree: words listed by prefix in any letter case with their
// longest common prefix, a word stored before or after its extensions, members of dotted words,
// the first spelling kept, and a word added twice listed once.
#include "highlight/PaTrie.h"
#include "highlight/AutocompleteOptions.h"
#include "highlight/CommonPrefix.h"

#include <gtest/gtest.h>

namespace {

// Converting to UTF-8 lets gtest print the word lists readably when an expectation fails.
std::vector<std::string> Utf8(const std::vector<String>& words) {
    std::vector<std::string> out;
    for (const String& w : words) out.push_back(ToUtf8(w));
    return out;
}

struct Listing {
    std::vector<std::string> words;
    std::string lcp;
};

// lcpBefore seeds the in/out argument of wordsForPrefix. The "<unchanged>" default shows when a
// lookup leaves the caller's text alone.
Listing List(PaTrie& trie, const String& prefix, const String& lcpBefore = U"<unchanged>") {
    String lcp = lcpBefore;
    const auto words = trie.wordsForPrefix(prefix, lcp);
    return {Utf8(words), ToUtf8(lcp)};
}

} // namespace

TEST(LongestCommonPrefixIndex, CountsSharedLeadingCharactersIgnoringCase) {
    struct Case {
        String a;
        String b;
        int expected;
    };
    // Case is ignored for non-ASCII letters too, so "Äb" and "äB" share 2 characters. The result
    // is 0 when either string is empty or the first letters differ.
    const Case cases[] = {{U"MOVE", U"motor", 2}, {U"", U"MOVE", 0},     {U"jump", U"JUMP", 4},
                          {U"Äb", U"äB", 2},      {U"WAIT", U"MOVE", 0}, {U"JUMP", U"JUMPIF", 4}};
    for (const Case& c : cases)
        EXPECT_EQ(LongestCommonPrefixIndex(c.a, c.b), c.expected) << ToUtf8(c.a) << " " << ToUtf8(c.b);
}

TEST(PaTrie, WordsSharingAStartListByPrefixInAnyCaseWithTheirCommonPrefix) {
    PaTrie trie;
    trie.addKey(U"MOVE", {});
    trie.addKey(U"MOTORSPEED", {});
    trie.addKey(U"MOTIONCALL", {});
    struct Case {
        String prefix;
        std::vector<std::string> words;
        std::string lcp;
    };
    // Words come out in sorted order. "M" yields lcp "MO", the part all three share. "motor"
    // matches only one word, so the lcp grows to the whole stored word. The empty prefix yields
    // "".
    const Case cases[] = {
        {U"MO", {"MOTIONCALL", "MOTORSPEED", "MOVE"}, "MO"},
        {U"mo", {"MOTIONCALL", "MOTORSPEED", "MOVE"}, "MO"},
        {U"MOT", {"MOTIONCALL", "MOTORSPEED"}, "MOT"},
        {U"mOt", {"MOTIONCALL", "MOTORSPEED"}, "MOT"},
        {U"M", {"MOTIONCALL", "MOTORSPEED", "MOVE"}, "MO"},
        {U"motor", {"MOTORSPEED"}, "MOTORSPEED"},
        {U"", {"MOTIONCALL", "MOTORSPEED", "MOVE"}, ""},
        // Nothing starts so, or the prefix runs past every word: the caller's text stays.
        {U"WAIT", {}, "<unchanged>"},
        {U"MOVES", {}, "<unchanged>"},
    };
    for (const Case& c : cases) {
        const Listing got = List(trie, c.prefix);
        EXPECT_EQ(got.words, c.words) << ToUtf8(c.prefix);
        EXPECT_EQ(got.lcp, c.lcp) << ToUtf8(c.prefix);
    }
}

TEST(PaTrie, AWordAndItsExtensionListTheSameInEitherOrder) {
    // Storing "JUMP" before or after "JUMPIF" must give the same listing, lcp and case-insensitive
    // lookup.
    for (const bool shortFirst : {true, false}) {
        PaTrie trie;
        trie.addKey(shortFirst ? U"JUMP" : U"JUMPIF", {});
        trie.addKey(shortFirst ? U"JUMPIF" : U"JUMP", {});
        const Listing got = List(trie, U"JUMP");
        EXPECT_EQ(got.words, (std::vector<std::string>{"JUMP", "JUMPIF"})) << shortFirst;
        EXPECT_EQ(got.lcp, "JUMP") << shortFirst;
        EXPECT_EQ(List(trie, U"j").words, (std::vector<std::string>{"JUMP", "JUMPIF"})) << shortFirst;
    }
}

TEST(PaTrie, AddingAStoredWordAgainReturnsItsNodeWithTheNewDataAndListsItOnce) {
    for (const bool shortFirst : {true, false}) {
        PaTrie trie;
        trie.addKey(shortFirst ? U"JUMP" : U"JUMPIF", 1);
        trie.addKey(shortFirst ? U"JUMPIF" : U"JUMP", 2);
        // Adding a stored word again returns its existing node. The lower-case spelling finds that
        // same node and replaces Data with 4, yet the listing keeps the first spelling.
        const auto first = trie.addKey(U"JUMP", 3);
        const auto again = trie.addKey(U"jump", 4);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(again, first) << shortFirst;
        EXPECT_EQ(std::any_cast<int>(again->Data), 4);
        EXPECT_EQ(List(trie, U"JUMP").words, (std::vector<std::string>{"JUMP", "JUMPIF"}))
            << "listed once, first spelling kept; short first: " << shortFirst;
    }
}

TEST(PaTrie, TheSharedPartKeepsTheCaseOfTheWordThatMadeIt) {
    PaTrie trie;
    trie.addKey(U"MOVE", {});
    trie.addKey(U"motorspeed", {});
    // "motorspeed" reuses the "MO" that "MOVE" stored. So it lists as "MOtorspeed", and the lcp
    // keeps that case.
    EXPECT_EQ(List(trie, U"mo").words, (std::vector<std::string>{"MOtorspeed", "MOVE"}));
    EXPECT_EQ(List(trie, U"mo").lcp, "MO");
}

TEST(PaTrie, TheEmptyKeyIsNoWord) {
    PaTrie trie;
    // The empty key stores nothing and returns null, so even the empty prefix lists no word.
    EXPECT_EQ(trie.addKey(U"", 1), nullptr);
    EXPECT_TRUE(List(trie, U"").words.empty());
}

TEST(PaTrie, DottedWordsGoToTheMemberTreeOfTheWordBeforeTheDot) {
    PaTrie trie;
    trie.addKey(U"MOVE", {});
    // The returned node is the member, whose Key is the part after the dot. "SERVO" becomes a word
    // of its own, and its members are listed only through "SERVO.".
    const auto member = trie.addKey(U"SERVO.SPEED", 7);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Key, U"SPEED");
    trie.addKey(U"servo.STOP", {});
    trie.addKey(U"SERVO.SPEED.MAX", {});

    EXPECT_EQ(List(trie, U"SERVO").words, (std::vector<std::string>{"SERVO"})) << "the head is a word";
    EXPECT_EQ(List(trie, U"").words, (std::vector<std::string>{"MOVE", "SERVO"})) << "members are not listed";
    Listing members = List(trie, U"servo.");
    EXPECT_EQ(members.words, (std::vector<std::string>{"SPEED", "STOP"}));
    // SPEED and STOP share "S", yet the lcp for the bare member prefix is empty.
    EXPECT_EQ(members.lcp, "") << "the empty member prefix ends at the member root";
    EXPECT_EQ(List(trie, U"SERVO.SP").lcp, "SPEED") << "relative to the member part";
    EXPECT_EQ(List(trie, U"SERVO.SPEED.").words, (std::vector<std::string>{"MAX"}));
    EXPECT_TRUE(List(trie, U"MOVE.").words.empty()) << "a head without members";
    EXPECT_EQ(List(trie, U"MOVE.").lcp, "<unchanged>");
    EXPECT_TRUE(List(trie, U"NONE.x").words.empty());
}

TEST(PaTrie, AMemberGoesToTheWordNamedNotToALongerWordItStarts) {
    PaTrie trie;
    trie.addKey(U"MOVE", {});
    // "MOV.X" makes "MOV" a word with member X. "MOVE" gets no members, though it starts with
    // "MOV".
    trie.addKey(U"MOV.X", {});
    EXPECT_EQ(List(trie, U"MOV.").words, (std::vector<std::string>{"X"}));
    EXPECT_TRUE(List(trie, U"MOVE.").words.empty());
    EXPECT_EQ(List(trie, U"MO").words, (std::vector<std::string>{"MOV", "MOVE"}));
}

TEST(PaTrie, AKeyEndingInItsDotStoresTheWordWithAnEmptyMemberTree) {
    PaTrie trie;
    // A key ending in the dot returns null but still stores "CALL" with an empty member tree. That
    // tree answers lcp "" where "MOVE." left the text unchanged.
    EXPECT_EQ(trie.addKey(U"CALL.", 1), nullptr);
    EXPECT_EQ(List(trie, U"CA").words, (std::vector<std::string>{"CALL"}));
    const Listing members = List(trie, U"CALL.");
    EXPECT_TRUE(members.words.empty());
    EXPECT_EQ(members.lcp, "") << "an empty member tree answers the empty prefix";
}

TEST(AutocompleteOptions, StartsEmpty) {
    // A default-constructed AutocompleteOptions has an empty prefix, common prefix, option list
    // and path component.
    const AutocompleteOptions options;
    EXPECT_TRUE(options.Prefix.empty());
    EXPECT_TRUE(options.LongestCommonPrefix.empty());
    EXPECT_TRUE(options.Options.empty());
    EXPECT_TRUE(options.CurrentPathComponent.empty());
}
