// XmlTest.cpp — building, writing, reading back and error reporting of XML documents.
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace {
// Two levels below the root, text beyond ASCII, and an attribute value and a text holding <, &,
// quotes and >, so writing must escape and reading must unescape; attributes are set in the order
// the written form keeps.
XmlDocument SampleDocument() {
    XmlDocument doc;
    XmlNode root = doc.AppendChild(doc.CreateElement(U"highlightDefinition"));
    root.SetAttribute(U"version", U"1.2");
    XmlNode name = root.AppendChild(doc.CreateElement(U"name"));
    name.AppendChild(doc.CreateTextNode(U"ZUTA 日本語"));
    XmlNode contexts = root.AppendChild(doc.CreateElement(U"contexts"));
    contexts.SetAttribute(U"caseSensitive", U"no");
    contexts.SetAttribute(U"note", U"a < b & \"c\" 'd'");
    XmlNode context = contexts.AppendChild(doc.CreateElement(U"highlightContext"));
    context.SetAttribute(U"name", U"コメント");
    XmlNode entry = context.AppendChild(doc.CreateElement(U"entryRegEx"));
    entry.AppendChild(doc.CreateTextNode(U"(;.*)|a < b & \"c\" > d"));
    return doc;
}

/// Names, attributes and texts of the whole tree, one line per node, for comparing trees.
String Describe(const XmlNode& node, int depth = 0) {
    // One space per depth starts each line, so the same name at another depth describes
    // differently.
    String out(static_cast<std::size_t>(depth), U' ');
    out += node.Name() + U" [" + node.Value() + U"]";
    // Only these four names are looked up, and an empty value counts as absent, so an attribute
    // with any other name is not compared.
    for (const String attribute : {U"version", U"caseSensitive", U"note", U"name"})
        if (!node.GetAttribute(attribute).empty())
            out += U" " + attribute + U"=" + node.GetAttribute(attribute);
    out += U"\n";
    for (int i = 0; i < node.ChildCount(); ++i) out += Describe(node.Child(i), depth + 1);
    return out;
}
} // namespace

// A tree written out and loaded again describes the same, and loading adds no attribute: the root
// keeps one and contexts keeps two.
TEST(Xml, WrittenDocumentReadsBackIdentically) {
    const XmlDocument doc = SampleDocument();
    XmlDocument again;
    again.LoadXml(doc.ToString());
    EXPECT_EQ(Describe(again), Describe(doc));
    // Root, its second child contexts, highlightContext, entryRegEx, then the text node under it.
    const XmlNode pattern = again.FirstChild().Child(1).Child(0).Child(0).FirstChild();
    EXPECT_EQ(pattern.Value(), U"(;.*)|a < b & \"c\" > d");
    EXPECT_EQ(again.FirstChild().Child(1).GetAttribute(U"note"), U"a < b & \"c\" 'd'");
    EXPECT_EQ(again.FirstChild().AttributeCount(), 1);
    EXPECT_EQ(again.FirstChild().Child(1).AttributeCount(), 2);
}

TEST(Xml, WritesOneTabPerLevelWithTheAskedLineEnding) {
    const XmlDocument doc = SampleDocument();
    // One tab per level, and an element holding only text stays on one line; in attribute values
    // <, & and the double quote are escaped while the single quote is kept, and in text <, & and >
    // are escaped while quotes are kept.
    const String expected = U"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            U"<highlightDefinition version=\"1.2\">\r\n"
                            U"\t<name>ZUTA 日本語</name>\r\n"
                            U"\t<contexts caseSensitive=\"no\" note=\"a &lt; b &amp; &quot;c&quot; 'd'\">\r\n"
                            U"\t\t<highlightContext name=\"コメント\">\r\n"
                            U"\t\t\t<entryRegEx>(;.*)|a &lt; b &amp; \"c\" &gt; d</entryRegEx>\r\n"
                            U"\t\t</highlightContext>\r\n"
                            U"\t</contexts>\r\n"
                            U"</highlightDefinition>\r\n";
    EXPECT_EQ(ToUtf8(doc.ToString(U"\r\n")), ToUtf8(expected));
    // The line ending given replaces every break, the one after the declaration too; with none
    // given it is LF.
    EXPECT_EQ(ToUtf8(doc.ToString(U"\r")), ToUtf8(ReplaceAll(expected, U"\r\n", U"\r")));
    EXPECT_EQ(ToUtf8(doc.ToString()), ToUtf8(ReplaceAll(expected, U"\r\n", U"\n")));
}

TEST(Xml, KeepsLineBreaksAndTabsTheCallerPutBetweenElements) {
    // A writer that indents by inserting its own text nodes gets exactly those, in the asked ending.
    XmlDocument doc;
    XmlNode root = doc.AppendChild(doc.CreateElement(U"root"));
    (void)doc.Insert(doc.CreateTextNode(U"\n"), root);
    XmlNode name = root.AppendChild(doc.CreateElement(U"name"));
    name.AppendChild(doc.CreateTextNode(U"x"));
    (void)root.Insert(doc.CreateTextNode(U"\n\t"), name);
    XmlNode symbols = root.AppendChild(doc.CreateElement(U"symbols"));
    (void)root.Insert(doc.CreateTextNode(U"\n\t"), symbols);
    symbols.AppendChild(doc.CreateTextNode(U"\n\t"));
    root.AppendChild(doc.CreateTextNode(U"\n"));
    // Each LF in the caller's text nodes comes out as the asked CR, and nothing is indented beyond
    // those nodes; symbols holds only a break and a tab, so its closing tag stands on its own
    // line.
    EXPECT_EQ(ToUtf8(doc.ToString(U"\r")),
              "<?xml version=\"1.0\" "
              "encoding=\"UTF-8\"?>\r<root>\r\t<name>x</name>\r\t<symbols>\r\t</symbols>\r</root>\r");
    EXPECT_EQ(doc.ChildCount(), 2); // the document-level line break is a node of its own
    EXPECT_EQ(doc.Child(0).Name(), U"#text");
    EXPECT_EQ(doc.Child(1), root);

    // Reading it back drops the white-space-only text between elements.
    XmlDocument again;
    // The document-level break is gone, the root keeps only name and symbols, and symbols keeps no
    // child.
    again.LoadXml(doc.ToString());
    EXPECT_EQ(again.ChildCount(), 1);
    EXPECT_EQ(again.FirstChild().ChildCount(), 2);
    EXPECT_EQ(again.FirstChild().Child(1).ChildCount(), 0);
}

// Comments become nodes named #comment whose value keeps the spaces inside the delimiters; the
// white space between elements is not kept, so the root has three children.
TEST(Xml, ParsedTreeHasElementsTextsAndComments) {
    XmlDocument doc;
    doc.LoadXml(
        U"<?xml version=\"1.0\"?>\n<Root a=\"1\">\n  <!-- note -->\n  <k>MOVE</k>\n  <e/>\n</Root>\n");
    EXPECT_EQ(doc.ChildCount(), 1);
    const XmlNode root = doc.FirstChild();
    EXPECT_EQ(root.Name(), U"Root");
    EXPECT_EQ(root.Type(), XmlNodeType::Element);
    EXPECT_EQ(root.Value(), U"");
    EXPECT_EQ(root.Parent(), doc);
    EXPECT_EQ(root.Parent().Type(), XmlNodeType::Document);
    EXPECT_FALSE(doc.Parent());
    EXPECT_EQ(root.OwnerDocument(), doc);
    EXPECT_EQ(root.GetAttribute(U"a"), U"1");
    EXPECT_EQ(root.GetAttribute(U"missing"), U"");
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_TRUE(root.Child(0).IsComment());
    EXPECT_EQ(root.Child(0).Name(), U"#comment");
    EXPECT_EQ(root.Child(0).Value(), U" note ");
    EXPECT_EQ(root.Child(1).FirstChild().Value(), U"MOVE");
    EXPECT_EQ(root.Child(1).FirstChild().Type(), XmlNodeType::Text);
    // <e/> has no child, so FirstChild gives a nil node, which tests false.
    EXPECT_FALSE(root.Child(2).FirstChild());
    EXPECT_EQ(root.Child(0).ChildCount(), 0);
    EXPECT_EQ(root.Child(0).GetAttribute(U"name"), U"");
    // An index past the last child throws rather than giving a nil node.
    EXPECT_THROW((void)root.Child(3), OutOfBoundsException);
}

// A comment ahead of the root is child 0 of the document and the root is child 1.
TEST(Xml, CommentBeforeTheRootIsTheFirstNode) {
    XmlDocument doc;
    doc.LoadXml(U"<!-- first --><root/>");
    EXPECT_TRUE(doc.FirstChild().IsComment());
    EXPECT_EQ(doc.Child(1).Name(), U"root");
}

struct BrokenCase {
    const char32_t* text;
    int line;
    int column;
    const char* reason;
};
const BrokenCase kBrokenCases[] = {
    {U"<a>\n  <b>\n  </c>\n</a>", 3, 5, "mismatch"},
    {U"<a>\r\n<日本語 x=1/>\r\n</a>", 2, 8, "attribute"},
    {U"<a>\r<b>\r\r<c></b>", 4, 6, "mismatch"},
    {U"", 1, 1, "No document element"},
};

TEST(Xml, BrokenTextReportsLineAndColumn) {
    for (const auto& c : kBrokenCases) {
        XmlDocument doc;
        try {
            doc.LoadXml(c.text);
            ADD_FAILURE() << "no exception for " << ToUtf8(c.text);
        } catch (const XmlException& e) {
            EXPECT_EQ(e.Line(), c.line) << ToUtf8(c.text);
            EXPECT_EQ(e.Column(), c.column) << ToUtf8(c.text);
            EXPECT_NE(ToUtf8(e.Message()).find(c.reason), std::string::npos) << ToUtf8(e.Message());
            // The message also carries the place, in the same numbers.
            EXPECT_NE(e.Message().find(U"line " + Str(c.line) + U", column " + Str(c.column)), String::npos);
        }
    }
}

// A load that throws keeps the tree of the previous load.
TEST(Xml, FailedLoadLeavesTheDocumentAsItWas) {
    XmlDocument doc;
    doc.LoadXml(U"<old/>");
    EXPECT_THROW(doc.LoadXml(U"<new>"), XmlException);
    EXPECT_EQ(doc.FirstChild().Name(), U"old");
}

// A node keeps its own tree: after a reload and after the document object is gone, kept still
// reads b and its text, and OwnerDocument leads to the first tree's root a, not to the reloaded
// one.
TEST(Xml, NodesOutliveReloadAndDocumentHandles) {
    XmlNode kept;
    {
        XmlDocument doc;
        doc.LoadXml(U"<a><b>text</b></a>");
        kept = doc.FirstChild().FirstChild();
        doc.LoadXml(U"<other/>");
        EXPECT_EQ(doc.FirstChild().Name(), U"other");
    }
    EXPECT_EQ(kept.Name(), U"b");
    EXPECT_EQ(kept.FirstChild().Value(), U"text");
    EXPECT_EQ(kept.OwnerDocument().FirstChild().Name(), U"a");
}

TEST(Xml, InsertMoveAndRemove) {
    XmlDocument doc;
    XmlNode root = doc.AppendChild(doc.CreateElement(U"r"));
    XmlNode b = root.AppendChild(doc.CreateElement(U"b"));
    XmlNode a = root.Insert(doc.CreateElement(U"a"), b);
    EXPECT_EQ(root.Child(0), a);
    EXPECT_EQ(root.Child(1), b);
    // Appending a node that already is a child moves it, so the count stays 2.
    EXPECT_EQ(root.AppendChild(a), a); // moves it to the end
    EXPECT_EQ(root.Child(1), a);

    EXPECT_EQ(root.RemoveChild(b), b);
    EXPECT_EQ(root.ChildCount(), 1);
    EXPECT_FALSE(b.Parent());
    root.AppendChild(b); // a removed node can come back
    EXPECT_EQ(root.Child(1), b);

    XmlNode fresh = doc.CreateElement(U"c");
    EXPECT_FALSE(fresh.Parent());
    EXPECT_EQ(doc.ChildCount(), 1); // created nodes are not part of the tree
    // An empty element is written as <a /> with a space before the slash.
    EXPECT_EQ(ToUtf8(doc.ToString()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n\t<a />\n\t<b />\n</r>\n");
}

// Changes that would break the tree throw XmlException: a node of another document, a node
// appended below itself, a non-child removed or used as the place to insert before, and a child or
// attribute on a text node. A nil node throws NilObjectException instead.
TEST(Xml, RefusesImpossibleTreeChanges) {
    XmlDocument doc;
    XmlNode root = doc.AppendChild(doc.CreateElement(U"r"));
    XmlNode child = root.AppendChild(doc.CreateElement(U"c"));
    XmlDocument other;
    EXPECT_THROW(root.AppendChild(other.CreateElement(U"x")), XmlException);
    EXPECT_THROW(child.AppendChild(root), XmlException); // would become its own descendant
    EXPECT_THROW(root.RemoveChild(doc.CreateElement(U"y")), XmlException);
    EXPECT_THROW(root.Insert(doc.CreateElement(U"z"), doc.CreateElement(U"w")), XmlException);
    XmlNode text = child.AppendChild(doc.CreateTextNode(U"t"));
    EXPECT_THROW(text.AppendChild(doc.CreateElement(U"v")), XmlException);
    EXPECT_THROW(text.SetAttribute(U"a", U"1"), XmlException);
    EXPECT_THROW(root.AppendChild(XmlNode()), NilObjectException);
    EXPECT_THROW((void)XmlNode().Name(), NilObjectException);
}

// Setting an existing attribute changes its value where it stands, so a stays before b.
TEST(Xml, SetAttributeReplacesInPlace) {
    XmlDocument doc;
    XmlNode e = doc.AppendChild(doc.CreateElement(U"e"));
    e.SetAttribute(U"a", U"1");
    e.SetAttribute(U"b", U"2");
    e.SetAttribute(U"a", U"3");
    EXPECT_EQ(e.AttributeCount(), 2);
    EXPECT_EQ(ToUtf8(doc.ToString()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e a=\"3\" b=\"2\" />\n");
}
