// BlockDefinition.h — the shipped script definition with block markers added: lines starting with
// BEGIN open a block, lines starting with END close one. The shipped one marks no blocks.
#pragma once

#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <filesystem>
#include <memory>

/// Nil when the definition cannot be read.
inline std::shared_ptr<HighlightDefinition> ZutaWithBlockMarkers() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/ZUTAScript.txt";
    String xml =
        FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))->ReadAllText(Encodings::UTF8());
    const String name = U"<name>ZUTA Script</name>";
    xml.insert(
        xml.find(name) + name.size(),
        U"<blockStartMarker indent=\"1\">^BEGIN</blockStartMarker><blockEndMarker>^END</blockEndMarker>");
    auto blocks = std::make_shared<HighlightDefinition>();
    if (!blocks->loadFromXml(xml)) return nullptr;
    return blocks;
}
