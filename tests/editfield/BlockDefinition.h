// BlockDefinition.h — the shipped script definition with block markers added: lines starting with
// BEGIN or ending in "{" open a block, lines starting with END or "}" close one. The shipped one
// marks no blocks. On request it also gets a comment from "/*" to "*/" that may run over many
// lines, which the shipped one lacks too, so that a context left open at a line's end is carried
// down.
#pragma once

#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <filesystem>
#include <memory>

/// `xml` with `added` put right after the first `anchor`.
inline String InsertedAfter(String xml, const String& anchor, const String& added) {
    xml.insert(xml.find(anchor) + anchor.size(), added);
    return xml;
}

/// The definition text `xml` with the block markers added.
inline String WithBlockMarkers(String xml) {
    return InsertedAfter(std::move(xml), U"<name>ZUTA Script</name>",
                         U"<blockStartMarker indent=\"1\">^BEGIN|\\{\\s*$</blockStartMarker>"
                         U"<blockEndMarker>^END|^\\s*\\}</blockEndMarker>");
}

/// The definition text `xml` with the many-line comment added before every other context.
inline String WithBlockComment(String xml) {
    return InsertedAfter(
        std::move(xml), U"<contexts defaultColor=\"#0\" caseSensitive=\"no\">",
        U"<highlightContext name=\"Block comment\" highlightColor=\"#808080\" italic=\"true\">"
        U"<startRegEx>/\\*</startRegEx><endRegEx>\\*/</endRegEx></highlightContext>");
}

/// The text of the shipped definition.
inline String ShippedZutaText() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/ZUTAScript.txt";
    return FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))->ReadAllText(Encodings::UTF8());
}

/// The shipped definition as it is; nil when it cannot be read.
inline std::shared_ptr<HighlightDefinition> ShippedZuta() {
    auto shipped = std::make_shared<HighlightDefinition>();
    if (!shipped->loadFromXml(ShippedZutaText())) return nullptr;
    return shipped;
}

/// Nil when the definition cannot be read.
inline std::shared_ptr<HighlightDefinition> ZutaWithBlockMarkers(bool blockComment = false) {
    String xml = WithBlockMarkers(ShippedZutaText());
    if (blockComment) xml = WithBlockComment(std::move(xml));
    auto blocks = std::make_shared<HighlightDefinition>();
    if (!blocks->loadFromXml(xml)) return nullptr;
    return blocks;
}
