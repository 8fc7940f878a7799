// XmlDocument.cpp — parsing with pugixml, locating parse errors in lines and columns, and writing
// with a chosen line ending (pugixml itself only ever writes "\n").
#include "platform/XmlDocument.h"

#include "platform/XmlTree.h"

#include <string>

namespace {
class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

/// Line and column (both from 1; the column counts characters) of a byte offset into UTF-8 text.
/// CR, LF and CRLF each end a line.
std::pair<int, int> LineAndColumn(const std::string& utf8, std::size_t offset) {
    int line = 1;
    int column = 1;
    if (offset > utf8.size()) offset = utf8.size();
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < offset && utf8[i + 1] == '\n') ++i;
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

bool IsWhitespaceText(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata) return false;
    for (const char* p = node.value(); *p != '\0'; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
    return true;
}
} // namespace

XmlDocument::XmlDocument() : XmlDocument(std::make_shared<XmlTree>()) {}

XmlDocument::XmlDocument(std::shared_ptr<XmlTree> tree) noexcept
    : XmlNode(tree, tree->doc.internal_object()) {}

void XmlDocument::LoadXml(const String& text) {
    const std::string utf8 = ToUtf8(text);
    auto tree = std::make_shared<XmlTree>();
    const pugi::xml_parse_result result = tree->doc.load_buffer(
        utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
    if (!result) {
        const auto [line, column] = LineAndColumn(utf8, static_cast<std::size_t>(result.offset));
        throw XmlException(ToUtf32(result.description()) + U" at line " + Str(line) + U", column " +
                               Str(column),
                           line, column);
    }
    mNode = tree->doc.internal_object();
    mTree = std::move(tree);
}

XmlNode XmlDocument::CreateElement(StringView name) {
    if (name.empty()) throw XmlException(U"An element needs a name");
    pugi::xml_node node = mTree->Detached().append_child(ToUtf8(name).c_str());
    return Wrap(node.internal_object());
}

XmlNode XmlDocument::CreateTextNode(StringView text) {
    pugi::xml_node node = mTree->Detached().append_child(pugi::node_pcdata);
    node.set_value(ToUtf8(text).c_str());
    return Wrap(node.internal_object());
}

String XmlDocument::ToString(StringView lineEnding) const {
    StringWriter writer;
    writer.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (const auto& node : mTree->doc.children()) {
        // The declaration already ends its line, so line breaks placed between top-level nodes
        // would only show as blank lines.
        if (mTree->IsDetachedHolder(node) || IsWhitespaceText(node)) continue;
        node.print(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    }
    const String wide = ToUtf32(writer.text);
    String out;
    out.reserve(wide.size() + wide.size() / 16);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char32_t c = wide[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < wide.size() && wide[i + 1] == U'\n') ++i;
            out.append(lineEnding);
        } else {
            out.push_back(c);
        }
    }
    return out;
}
