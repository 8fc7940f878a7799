// SyntaxXml.cpp — indentation, colours and element text of the definition file format.
#include "highlight/SyntaxXml.h"

#include "platform/Exceptions.h"
#include "platform/XmlDocument.h"

namespace SyntaxXml {

void IndentNode(XmlNode& node, int level, bool closing) {
    // Files for other programs end their lines with LF.
    String indentation = U"\n";
    indentation.append(static_cast<std::size_t>(level < 0 ? 0 : level), U'\t');
    XmlDocument document = node.OwnerDocument();
    // Text cannot stand beside the root element; the document's writer starts the root on a
    // line of its own anyway.
    XmlNode parent = node.Parent();
    if (parent.Type() != XmlNodeType::Document) parent.Insert(document.CreateTextNode(indentation), node);
    if (closing) node.AppendChild(document.CreateTextNode(indentation));
}

String ColorText(Color c) {
    // Appended, not U"#" + Hex(…): g++ 12's optimiser warns of an overlapping copy there.
    String text = U"#";
    return text += Hex(c.Value());
}

Color ReadColorText(StringView text) {
    const String trimmed = Trim(text);
    StringView digits = trimmed;
    if (!digits.empty() && digits.front() == U'#') digits.remove_prefix(1);
    if (trimmed.empty()) return Color();
    if (digits.empty() || digits.size() > 6)
        throw RuntimeException(U"Not a colour: \"" + String(text) + U"\"");
    std::uint32_t value = 0;
    for (const char32_t c : digits) {
        int digit = -1;
        if (c >= U'0' && c <= U'9')
            digit = static_cast<int>(c - U'0');
        else if (c >= U'a' && c <= U'f')
            digit = static_cast<int>(c - U'a') + 10;
        else if (c >= U'A' && c <= U'F')
            digit = static_cast<int>(c - U'A') + 10;
        if (digit < 0) throw RuntimeException(U"Not a colour: \"" + String(text) + U"\"");
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return Color(value);
}

String ElementText(const XmlNode& element) {
    if (element.Type() != XmlNodeType::Element)
        throw RuntimeException(U"Expected an element, found " + element.Name());
    const XmlNode first = element.FirstChild();
    return first ? first.Value() : String();
}

} // namespace SyntaxXml
