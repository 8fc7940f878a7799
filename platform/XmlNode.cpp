// XmlNode.cpp — node handles over pugixml, hiding the holder of detached nodes.
#include "platform/XmlNode.h"

#include "platform/XmlDocument.h"
#include "platform/XmlTree.h"

namespace {
std::string Utf8(StringView text) {
    return ToUtf8(text);
}
} // namespace

XmlException::XmlException(String message, int line, int column)
    : RuntimeException(std::move(message)), mLine(line), mColumn(column) {}

XmlNode::XmlNode(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node) noexcept
    : mTree(std::move(tree)), mNode(node) {}

// Every method in this file starts here, directly or through Type(), so a nil handle raises
// NilObjectException before any pugixml call sees a null node.
void XmlNode::CheckNil() const {
    if (mNode == nullptr) throw NilObjectException(U"The XML node is nil");
}

// The result shares this handle's tree pointer, so it keeps the same document alive; a null node,
// such as the first child of an empty element, becomes a nil handle rather than one pointing
// nowhere.
XmlNode XmlNode::Wrap(pugi::xml_node_struct* node) const {
    if (node == nullptr) return {};
    return XmlNode(mTree, node);
}

// CDATA sections and plain character data both report as Text; declarations, processing
// instructions and doctypes fall to Other.
XmlNodeType XmlNode::Type() const {
    CheckNil();
    switch (pugi::xml_node(mNode).type()) {
    case pugi::node_document:
        return XmlNodeType::Document;
    case pugi::node_element:
        return XmlNodeType::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return XmlNodeType::Text;
    case pugi::node_comment:
        return XmlNodeType::Comment;
    default:
        return XmlNodeType::Other;
    }
}

// Only elements and Other kinds reach pugixml's own name; the fixed names of the remaining kinds
// follow the DOM convention.
String XmlNode::Name() const {
    switch (Type()) {
    case XmlNodeType::Document:
        return U"#document";
    case XmlNodeType::Text:
        return U"#text";
    case XmlNodeType::Comment:
        return U"#comment";
    default:
        return ToUtf32(pugi::xml_node(mNode).name());
    }
}

String XmlNode::Value() const {
    switch (Type()) {
    case XmlNodeType::Text:
    case XmlNodeType::Comment:
        return ToUtf32(pugi::xml_node(mNode).value());
    default:
        return {};
    }
}

// A missing attribute, or any attribute asked of a non-element, comes back from pugixml as an
// empty attribute whose value is "", so no separate check is needed.
String XmlNode::GetAttribute(StringView name) const {
    CheckNil();
    return ToUtf32(pugi::xml_node(mNode).attribute(Utf8(name).c_str()).value());
}

// An existing attribute of that name is overwritten in place, keeping its position, so names never
// repeat; only a new name is appended at the end.
void XmlNode::SetAttribute(StringView name, StringView value) {
    if (Type() != XmlNodeType::Element) throw XmlException(U"Only an element has attributes");
    if (name.empty()) throw XmlException(U"An attribute needs a name");
    pugi::xml_node node(mNode);
    const std::string key = Utf8(name);
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute) attribute = node.append_attribute(key.c_str());
    attribute.set_value(Utf8(value).c_str());
}

int XmlNode::AttributeCount() const {
    CheckNil();
    int count = 0;
    // pugixml keeps attributes in a linked list with no stored count, so counting walks it.
    for ([[maybe_unused]] const auto& a : pugi::xml_node(mNode).attributes()) ++count;
    return count;
}

// The hidden holder of detached nodes can only sit among the document node's children, and it is
// skipped so it never counts.
int XmlNode::ChildCount() const {
    CheckNil();
    int count = 0;
    for (const auto& c : pugi::xml_node(mNode).children())
        if (!mTree->IsDetachedHolder(c)) ++count;
    return count;
}

// A linear walk that skips the holder, so indices match ChildCount; with three children Child(2)
// is the third, while Child(3) and any negative index fall through to the throw.
XmlNode XmlNode::Child(int index) const {
    CheckNil();
    if (index >= 0) {
        int i = 0;
        for (const auto& c : pugi::xml_node(mNode).children()) {
            if (mTree->IsDetachedHolder(c)) continue;
            if (i++ == index) return Wrap(c.internal_object());
        }
    }
    throw OutOfBoundsException(U"The XML node has no child " + Str(index));
}

XmlNode XmlNode::FirstChild() const {
    CheckNil();
    const pugi::xml_node first = pugi::xml_node(mNode).first_child();
    if (mTree->IsDetachedHolder(first)) return {}; // the holder is always last, so nothing else is there
    return Wrap(first.internal_object());
}

// Created and removed nodes hang under the holder, so a holder parent reports as nil; the document
// node has no parent, and Wrap turns that into nil too.
XmlNode XmlNode::Parent() const {
    CheckNil();
    const pugi::xml_node parent = pugi::xml_node(mNode).parent();
    if (mTree->IsDetachedHolder(parent)) return {};
    return Wrap(parent.internal_object());
}

XmlDocument XmlNode::OwnerDocument() const {
    CheckNil();
    return XmlDocument(mTree);
}

XmlNode XmlNode::AppendChild(const XmlNode& child) {
    return Insert(child, XmlNode());
}

// Trees are compared by pointer: a handle taken before a LoadXml refers to the replaced tree and
// is refused, even by the same document object.
XmlNode XmlNode::Insert(const XmlNode& newChild, const XmlNode& refChild) {
    CheckNil();
    newChild.CheckNil();
    if (newChild.mTree != mTree) throw XmlException(U"The node belongs to another XML document");
    pugi::xml_node parent(mNode);
    pugi::xml_node before;
    if (refChild) {
        if (pugi::xml_node(refChild.mNode).parent() != parent)
            throw XmlException(U"The reference node is not a child of this node");
        before = pugi::xml_node(refChild.mNode);
    } else if (parent.type() == pugi::node_document && mTree->detached) {
        before = mTree->detached; // the holder stays last
    }
    // Placing a node before itself leaves the tree unchanged, so it returns before asking pugixml
    // to move it.
    if (newChild == refChild) return newChild;
    // pugixml answers with an empty node when it refuses the move, for instance into the node's
    // own subtree or below a text node.
    const pugi::xml_node moved = before ? parent.insert_move_before(pugi::xml_node(newChild.mNode), before)
                                        : parent.append_move(pugi::xml_node(newChild.mNode));
    if (!moved) throw XmlException(U"The node cannot be inserted here");
    return newChild;
}

// Removal moves the node under the holder instead of deleting it, so its handle and subtree stay
// valid and can be inserted again; the last condition refuses the case where this node is the
// holder itself.
XmlNode XmlNode::RemoveChild(const XmlNode& child) {
    CheckNil();
    child.CheckNil();
    if (child.mTree != mTree || pugi::xml_node(child.mNode).parent() != pugi::xml_node(mNode) ||
        mTree->IsDetachedHolder(pugi::xml_node(mNode)))
        throw XmlException(U"The node is not a child of this node");
    // Detached() creates the holder the first time any node needs it.
    if (!mTree->Detached().append_move(pugi::xml_node(child.mNode)))
        throw XmlException(U"The node cannot be removed");
    return child;
}
