// XmlTree.h — what XmlNode handles share: the parsed or built document, plus a hidden holder for
// nodes that are not in the tree, since the engine keeps every node under some parent.
#pragma once
#include <pugixml.hpp>

struct XmlTree {
    pugi::xml_document doc;
    /// Parent of created and removed nodes: the document's last child, never shown to callers.
    /// Nil until the first node needs it.
    pugi::xml_node detached;

    pugi::xml_node Detached() {
        if (!detached) detached = doc.append_child(pugi::node_element);
        return detached;
    }
    [[nodiscard]] bool IsDetachedHolder(const pugi::xml_node& n) const { return detached && n == detached; }
};
