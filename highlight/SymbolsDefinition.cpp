// SymbolsDefinition.cpp — a symbol pattern's part of the definition file.
#include "highlight/SymbolsDefinition.h"

#include "highlight/SyntaxXml.h"
#include "platform/XmlDocument.h"

void SymbolsDefinition::loadFromXmlNode(const XmlNode& node) {
    mType = node.GetAttribute(U"type");
    for (int i = 0; i < node.ChildCount(); ++i) {
        const XmlNode child = node.Child(i);
        // Every matching child overwrites the pattern, so the last one wins, and the name matches
        // in any letter case; without such a child mRegex keeps its earlier value.
        if (SyntaxXml::Is(child.Name(), U"entryRegEx")) mRegex = SyntaxXml::ElementText(child);
    }
}

void SymbolsDefinition::appendToXMLNode(XmlNode& parent, int level) {
    XmlDocument document = parent.OwnerDocument();
    XmlNode element = parent.AppendChild(document.CreateElement(U"symbol"));
    element.SetAttribute(U"type", mType);
    // An empty pattern writes no entryRegEx child at all.
    if (!mRegex.empty()) {
        XmlNode pattern = element.AppendChild(document.CreateElement(U"entryRegEx"));
        pattern.AppendChild(document.CreateTextNode(mRegex));
        SyntaxXml::IndentNode(pattern, level + 1, false);
    }
    // Indented last and with closing set, so the end tag stands on its own line after the pattern,
    // which sits one level deeper.
    SyntaxXml::IndentNode(element, level, true);
}
