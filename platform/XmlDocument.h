// XmlDocument.h — the framework's XML document: parse a text into a tree of XmlNode handles, make
// new nodes, and write the whole tree back out as text.
#pragma once
#include "platform/XmlNode.h"

class XmlDocument : public XmlNode {
public:
    /// An empty document, ready for CreateElement and AppendChild.
    XmlDocument();

    /// Replaces the content by the parse of `text`. Comments are kept as nodes; text between
    /// elements that is only white space is dropped; the XML declaration is not a node. Raises
    /// XmlException with the line and column of the fault when the text is not well-formed; the
    /// document is then unchanged. Handles taken before a successful load keep the old tree.
    void LoadXml(const String& text);

    /// A new element or text node of this document, not yet in the tree.
    [[nodiscard]] XmlNode CreateElement(StringView name);
    [[nodiscard]] XmlNode CreateTextNode(StringView text);

    /// The whole document: an XML declaration naming UTF-8, then each top-level node, elements
    /// indented one tab per level. Text nodes are written as they are, so a tree that already
    /// holds its own line breaks and tabs between elements keeps exactly those. Every line break
    /// of the result is `lineEnding`, and the text ends with one.
    [[nodiscard]] String ToString(StringView lineEnding = U"\n") const;

private:
    friend class XmlNode;
    explicit XmlDocument(std::shared_ptr<XmlTree> tree) noexcept;
};
