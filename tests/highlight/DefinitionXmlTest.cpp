// DefinitionXmlTest.cpp — reading and writing definition files: what the reader refuses, what it
// accepts in any letter case, and that whatever the writer writes reads back the same.
#include "HighlightTestSupport.h"
#include "platform/FolderItem.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {
/// Everything the format holds: name, markers, two symbols, placeholders and nested contexts.
const String kFull = UR"(<?xml version="1.0" encoding="UTF-8"?>
<highlightDefinition version="1.2">
	<name>Full</name>
	<blockStartMarker indent="2">\{\s*$</blockStartMarker>
	<blockEndMarker>^\s*\}</blockEndMarker>
	<symbols>
		<symbol type="label">
			<entryRegEx>(?&lt;=^:)\w+</entryRegEx>
		</symbol>
		<symbol type="">
		</symbol>
	</symbols>
	<placeholders highlightColor="#800000" backgroundColor="#E0E0FF" bold="true">&lt;#([^#]*)#&gt;</placeholders>
	<contexts defaultColor="#101010" caseSensitive="no">
		<highlightContext name="Comment" highlightColor="#8000" backgroundColor="#FFFFE0" italic="true">
			<startRegEx>/\*</startRegEx>
			<endRegEx>\*/</endRegEx>
			<highlightContext name="Todo" highlightColor="#FF0000" bold="true" underline="true">
				<keywords>
					<string>TODO</string>
					<string>FIXME</string>
				</keywords>
			</highlightContext>
		</highlightContext>
		<highlightContext name="Command" highlightColor="#FF" bold="true">
			<keywords>
				<string>MOVE</string>
				<string>WAIT</string>
			</keywords>
		</highlightContext>
		<highlightContext name="Number" highlightColor="#B35900">
			<regExes>
				<string>-?\d+</string>
				<string>0x[0-9A-F]+</string>
			</regExes>
		</highlightContext>
		<highlightContext name="Block" highlightColor="#0">
		</highlightContext>
	</contexts>
</highlightDefinition>
)";

const String kLines[] = {
    U"MOVE(12, -3) /* TODO: <#speed#> */\r",
    U"WAIT 0x1F /* open\r",
    U"still FIXME <#x#>\r",
    U"*/ { \r",
    U":LOOP é }\r",
};

/// Every line of kLines highlighted in turn, each from the context the line above left open.
std::vector<std::vector<StyledRun>> HighlightAll(HighlightDefinition& d) {
    std::vector<std::vector<StyledRun>> all;
    // Starts null, so the first line is highlighted from the top level.
    HighlightContext::Ptr open;
    for (const String& line : kLines) {
        LineResult r = HighlightLine(d, line, open);
        open = r.open;
        all.push_back(r.runs);
    }
    return all;
}
} // namespace

TEST(DefinitionXml, FullDefinitionLoads) {
    HighlightDefinition d;
    // Every later check indexes into the loaded contexts, so a failed load must stop the test
    // here.
    ASSERT_TRUE(d.loadFromXml(kFull));
    EXPECT_EQ(d.Name(), U"Full");
    EXPECT_EQ(d.DefaultColor(), Color(0x101010));
    EXPECT_TRUE(d.SupportsCodeBlocks());
    // The placeholders element comes before contexts, so its context is first, followed by
    // Comment, Command, Number and Block.
    ASSERT_EQ(d.Contexts().size(), 5u); // the placeholder context stands among them
    EXPECT_TRUE(d.Contexts()[0]->isPlaceholder);
    // Colours are read as numbers, not padded strings: "#8000" gives 0x008000, "#FF" gives
    // 0x0000FF and "#0" gives zero.
    EXPECT_EQ(d.Contexts()[1]->HighlightColor(), Color(0x008000));
    EXPECT_EQ(d.Contexts()[2]->HighlightColor(), Color(0x0000FF));
    EXPECT_EQ(d.Contexts()[4]->HighlightColor(), Color(0));
    EXPECT_EQ(d.Keywords(), (std::vector<String>{U"FIXME", U"MOVE", U"TODO", U"WAIT"}));
    // The marker \{\s*$ matches "{ \r" because \s* takes the space and the CR, and the result is
    // the marker's indent attribute, 2.
    EXPECT_EQ(d.isBlockStart(U"*/ { \r"), 2);
}

TEST(DefinitionXml, RefusesWhatIsNoDefinitionItCanRead) {
    // Builds a root with a valid version and name, so each case below differs from a loadable text
    // only in the part it names.
    const auto wrap = [](const String& inner) {
        return U"<highlightDefinition version=\"1.2\"><name>n</name>" + inner + U"</highlightDefinition>";
    };
    // Places the inner text inside one context whose colours are valid, so only that inner text
    // can make the load fail.
    const auto context = [&](const String& inner) {
        return wrap(U"<contexts defaultColor=\"#0\"><highlightContext name=\"c\" highlightColor=\"#0\">" +
                    inner + U"</highlightContext></contexts>");
    };
    struct Case {
        const char* why;
        String text;
    };
    // Versions 1.3 and 2 are refused, while 1.2, 1.0 and a missing version load in the letter-case
    // test below; keywords are compiled as patterns, so the ")" in MO)VE fails; "#1000000" is
    // 0x1000000, one past the largest 24-bit colour 0xFFFFFF.
    const Case cases[] = {
        {"not well-formed", U"<highlightDefinition><name>n</highlightDefinition>"},
        {"empty text", U""},
        {"wrong root", U"<syntax version=\"1.2\"/>"},
        {"comment before the root", U"<!-- c --><highlightDefinition version=\"1.2\"/>"},
        {"version 1.3", U"<highlightDefinition version=\"1.3\"/>"},
        {"version 2", U"<highlightDefinition version=\"2\"/>"},
        {"keyword that does not compile", context(U"<keywords><string>MO)VE</string></keywords>")},
        {"expression that does not compile", context(U"<regExes><string>[a</string></regExes>")},
        {"entry pattern that does not compile", context(U"<entryRegEx>(x</entryRegEx>")},
        {"start pattern that does not compile",
         context(U"<startRegEx>a{2,1}</startRegEx><endRegEx>x</endRegEx>")},
        {"end pattern that does not compile", context(U"<startRegEx>x</startRegEx><endRegEx>(</endRegEx>")},
        {"block-start marker that does not compile",
         wrap(U"<blockStartMarker indent=\"1\">(</blockStartMarker>")},
        {"block-end marker that does not compile", wrap(U"<blockEndMarker>[</blockEndMarker>")},
        {"symbol pattern that does not compile",
         wrap(U"<symbols><symbol type=\"t\"><entryRegEx>\\</entryRegEx></symbol></symbols>")},
        {"placeholder pattern that does not compile", wrap(U"<placeholders>(</placeholders>")},
        {"keywords holding bare text", context(U"<keywords>MOVE</keywords>")},
        {"colour that is no hexadecimal number",
         context(U"<highlightContext name=\"d\" highlightColor=\"red\"/>")},
        {"colour of more than 24 bits", wrap(U"<contexts defaultColor=\"#1000000\"/>")},
    };
    for (const Case& c : cases) {
        // A fresh definition for each case, so a refusal cannot leave state behind that decides
        // the next case.
        HighlightDefinition d;
        // Streaming the reason names the failing case in the test output.
        EXPECT_FALSE(d.loadFromXml(c.text)) << c.why;
    }
}

TEST(DefinitionXml, AcceptsNamesAndValuesInAnyLetterCase) {
    // The same text is tried with version 1.2, 1.0 and no version attribute at all.
    for (const char32_t* version : {U" version=\"1.2\"", U" version=\"1.0\"", U""}) {
        HighlightDefinition d;
        // The element named "anything" is still read as a context, so children of contexts are
        // taken as contexts whatever their tag, and "YES", "TRUE" and the lower-case "#ff" are
        // read regardless of letter case.
        EXPECT_TRUE(d.loadFromXml(
            String(U"<HIGHLIGHTDEFINITION") + version +
            U"><NAME>n</NAME><Contexts defaultColor=\"#ff\" caseSensitive=\"YES\">"
            U"<anything name=\"c\" highlightColor=\"#a0\" bold=\"TRUE\"><EntryRegEx>x</EntryRegEx>"
            U"</anything></Contexts></HIGHLIGHTDEFINITION>"));
        EXPECT_EQ(d.Name(), U"n");
        EXPECT_TRUE(d.CaseSensitive());
        EXPECT_EQ(d.DefaultColor(), Color(0xFF));
        ASSERT_EQ(d.Contexts().size(), 1u);
        EXPECT_TRUE(d.Contexts()[0]->Bold());
        // EntryRegEx in any letter case becomes the context's recognising pattern.
        EXPECT_EQ(d.Contexts()[0]->contextRegEx(), U"x");
    }
}

TEST(DefinitionXml, ContextsBeforeThePlaceholdersDoNotTakeThemIn) {
    HighlightDefinition d;
    ASSERT_TRUE(
        d.loadFromXml(U"<highlightDefinition><contexts><highlightContext name=\"early\"/></contexts>"
                      U"<placeholders>&lt;#[^#]*#&gt;</placeholders>"
                      U"<contexts><highlightContext name=\"late\"/></contexts></highlightDefinition>"));
    const auto contexts = d.Contexts();
    ASSERT_EQ(contexts.size(), 3u);
    // Contexts() leaves out whitespace contexts, so an empty list shows the early context never
    // took the placeholder in.
    EXPECT_TRUE(contexts[0]->Contexts().empty());
    EXPECT_TRUE(contexts[1]->isPlaceholder);
    // The late context lists the very placeholder object that the definition holds at index 1.
    EXPECT_EQ(contexts[2]->Contexts(), std::vector<HighlightContext::Ptr>{contexts[1]});
}

TEST(DefinitionXml, WrittenDefinitionReadsBackAndHighlightsTheSame) {
    HighlightDefinition original;
    ASSERT_TRUE(original.loadFromXml(kFull));
    const String written = original.toXml();
    HighlightDefinition reread;
    // On failure the written text is printed as UTF-8 so the bad output can be read.
    ASSERT_TRUE(reread.loadFromXml(written)) << ToUtf8(written);
    // Writing the reread definition gives exactly the same text, so repeated load and save cycles
    // do not drift.
    EXPECT_EQ(reread.toXml(), written);
    // Comparing the runs of every line in kLines shows that colours, styles and contexts carried
    // across lines all survive the round trip.
    EXPECT_EQ(HighlightAll(reread), HighlightAll(original));
    // The block-start indent of 2 survives the round trip.
    EXPECT_EQ(reread.isBlockStart(U"x {"), 2);
    EXPECT_TRUE(reread.isBlockEnd(U"}"));
    // The label pattern (?<=^:)\w+ is stored with its "<" escaped as &lt;, and the reread
    // definition still finds the label in ":LOOP".
    ASSERT_NE(reread.ScanSymbols(U":LOOP"), nullptr);
}

TEST(DefinitionXml, WrittenTextIsIndentedOneTabPerLevel) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(kFull));
    // Splitting on LF leaves each line without its line break, so the expected lines carry only
    // their tab indents.
    const std::vector<String> lines = Split(d.toXml(), U"\n");
    const std::vector<String> expectedStart = {
        U"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        U"<highlightDefinition version=\"1.2\">",
        U"\t<name>Full</name>",
        U"\t<blockStartMarker indent=\"2\">\\{\\s*$</blockStartMarker>",
        U"\t<blockEndMarker>^\\s*\\}</blockEndMarker>",
        U"\t<symbols>",
        U"\t\t<symbol type=\"label\">",
        U"\t\t\t<entryRegEx>(?&lt;=^:)\\w+</entryRegEx>",
        U"\t\t</symbol>",
        U"\t\t<symbol type=\"\">",
        U"\t\t</symbol>",
        U"\t</symbols>",
        U"\t<placeholders highlightColor=\"#800000\" backgroundColor=\"#E0E0FF\" "
        U"bold=\"true\">&lt;#([^#]*)#&gt;</placeholders>",
        U"\t<contexts defaultColor=\"#101010\" caseSensitive=\"no\">",
        U"\t\t<highlightContext name=\"Comment\" highlightColor=\"#8000\" backgroundColor=\"#FFFFE0\" "
        U"italic=\"true\">",
        U"\t\t\t<startRegEx>/\\*</startRegEx>",
        U"\t\t\t<endRegEx>\\*/</endRegEx>",
        U"\t\t\t<highlightContext name=\"Todo\" highlightColor=\"#FF0000\" bold=\"true\" underline=\"true\">",
        U"\t\t\t\t<keywords>",
        U"\t\t\t\t\t<string>TODO</string>",
        U"\t\t\t\t\t<string>FIXME</string>",
        U"\t\t\t\t</keywords>",
        U"\t\t\t</highlightContext>",
        U"\t\t</highlightContext>",
    };
    // Checked first so that lines[i] in the loop below stays in range.
    ASSERT_GE(lines.size(), expectedStart.size());
    // Streaming i shows which line differs first.
    for (std::size_t i = 0; i < expectedStart.size(); ++i) EXPECT_EQ(lines[i], expectedStart[i]) << i;
    // The text is the input file itself, but for the "Block" context, which has nothing below.
    EXPECT_EQ(d.toXml(), kFull);
}

TEST(DefinitionXml, WhatTheWriterWritesAlwaysReadsBack) {
    struct Case {
        const char* why;
        String text;
    };
    // Each case is a definition that loads, so the test checks only that the writer's output of it
    // can be read again.
    const Case cases[] = {
        {"start marker without an end marker",
         U"<highlightDefinition><blockStartMarker indent=\"1\">\\{</blockStartMarker></highlightDefinition>"},
        {"end marker alone",
         U"<highlightDefinition><blockEndMarker>\\}</blockEndMarker></highlightDefinition>"},
        {"empty name and empty placeholder pattern",
         U"<highlightDefinition><name></name><placeholders "
         U"highlightColor=\"#0\"></placeholders></highlightDefinition>"},
        {"colours with and without leading zeros",
         U"<highlightDefinition><contexts defaultColor=\"#0\"><highlightContext name=\"a\" "
         U"highlightColor=\"#FF\" "
         U"backgroundColor=\"#00FF00\"/></contexts></highlightDefinition>"},
    };
    for (const Case& c : cases) {
        HighlightDefinition d;
        ASSERT_TRUE(d.loadFromXml(c.text)) << c.why;
        const String written = d.toXml();
        HighlightDefinition reread;
        // On failure the reason and the written text are both printed.
        EXPECT_TRUE(reread.loadFromXml(written)) << c.why << "\n" << ToUtf8(written);
        // The second write must equal the first, as in the full round trip.
        EXPECT_EQ(reread.toXml(), written) << c.why;
    }
    HighlightDefinition endOnly;
    // An end marker with no start marker must keep working once written and read back, not only
    // load.
    ASSERT_TRUE(endOnly.loadFromXml(cases[1].text));
    HighlightDefinition endReread;
    ASSERT_TRUE(endReread.loadFromXml(endOnly.toXml()));
    EXPECT_TRUE(endReread.isBlockEnd(U"}"));
}

TEST(DefinitionXml, ColoursAreWrittenWithoutLeadingZeros) {
    HighlightDefinition d;
    ASSERT_TRUE(
        d.loadFromXml(U"<highlightDefinition><contexts defaultColor=\"#0\"><highlightContext name=\"a\" "
                      U"highlightColor=\"#0000ff\" backgroundColor=\"fffee4\"/></contexts>"
                      U"</highlightDefinition>"));
    const String xml = d.toXml();
    // A zero colour is written as "#0".
    EXPECT_NE(xml.find(U"defaultColor=\"#0\""), String::npos);
    // "#0000ff" is written without leading zeros and in upper case, as "#FF".
    EXPECT_NE(xml.find(U"highlightColor=\"#FF\""), String::npos);
    // "fffee4" without a "#" is written with one and in upper case.
    EXPECT_NE(xml.find(U"backgroundColor=\"#FFFEE4\""), String::npos);
}

TEST(DefinitionXml, SavesAtomicallyAndReportsFailure) {
    // The directory and everything saved into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto folder = FolderItem::FromPath(ToUtf32(dir.path().toStdString()));
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(kFull));

    // A null target is refused with false rather than by throwing.
    EXPECT_FALSE(d.saveAsXml(nullptr));
    // The parent folder "missing" was never created, so saving here must fail.
    const auto missingFolder = folder->Child(U"missing")->Child(U"def.xml");
    EXPECT_FALSE(d.saveAsXml(missingFolder));
    // A failed save leaves no file at the target.
    EXPECT_FALSE(missingFolder->Exists());

    const auto file = folder->Child(U"def.xml");
    // Existing content at the target must be replaced, not added to.
    file->SaveBytes("old content");
    ASSERT_TRUE(d.saveAsXml(file));
    // The file holds exactly the text toXml() returns, read back as UTF-8.
    EXPECT_EQ(file->ReadAllText(Encodings::UTF8()), d.toXml());
    HighlightDefinition reread;
    // The file overload of loadFromXml reads what saveAsXml wrote.
    EXPECT_TRUE(reread.loadFromXml(file));

    // A folder in the file's place cannot be replaced; it stays as it was.
    const auto inTheWay = folder->Child(U"folder.xml");
    ASSERT_TRUE(inTheWay->CreateAsFolder());
    EXPECT_FALSE(d.saveAsXml(inTheWay));
    // The failed save leaves the folder in place.
    EXPECT_TRUE(inTheWay->Directory());
}

TEST(DefinitionXml, FileFormRefusesNilAndMissingFiles) {
    QTemporaryDir dir;
    const auto folder = FolderItem::FromPath(ToUtf32(dir.path().toStdString()));
    HighlightDefinition d;
    // A null file pointer is refused.
    EXPECT_FALSE(d.loadFromXml(FolderItemPtr()));
    // A path that names no existing file is refused.
    EXPECT_FALSE(d.loadFromXml(folder->Child(U"none.xml")));
    const auto empty = folder->Child(U"empty.xml");
    empty->SaveBytes("");
    // A zero-byte file is refused, as empty text is.
    EXPECT_FALSE(d.loadFromXml(empty));
}
