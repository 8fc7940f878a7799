// XmlNode.h — the framework's XML node: a cheap handle onto one node of a document, which keeps
// that document alive for as long as the handle exists. A default-made handle is nil, and every
// operation on a nil handle raises NilObjectException.
#pragma once
#include "platform/Exceptions.h"
#include "platform/Strings.h"

#include <memory>

namespace pugi {
struct xml_node_struct;
}
struct XmlTree;
class XmlDocument;

/// A text that is not well-formed XML, or a tree operation the document cannot take.
/// For parse errors `Line` and `Column` (both from 1, column in characters) locate the fault;
/// they are 0 for other errors.
class XmlException : public RuntimeException {
public:
    explicit XmlException(String message, int line = 0, int column = 0);
    [[nodiscard]] const char* TypeName() const noexcept override { return "XmlException"; }
    [[nodiscard]] int Line() const noexcept { return mLine; }
    [[nodiscard]] int Column() const noexcept { return mColumn; }

private:
    int mLine = 0;
    int mColumn = 0;
};

enum class XmlNodeType { Document, Element, Text, Comment, Other };

class XmlNode {
public:
    XmlNode() = default;

    [[nodiscard]] explicit operator bool() const noexcept { return mNode != nullptr; }
    /// Two handles are equal when they refer to the same node (or are both nil).
    friend bool operator==(const XmlNode& a, const XmlNode& b) noexcept { return a.mNode == b.mNode; }

    [[nodiscard]] XmlNodeType Type() const;
    /// Whether this node is a comment (the framework's XmlComment class).
    [[nodiscard]] bool IsComment() const { return Type() == XmlNodeType::Comment; }

    /// The element's name; "#text", "#comment" and "#document" for the other kinds.
    [[nodiscard]] String Name() const;
    /// The text of a text or comment node. An element has no value of its own (""): its text is
    /// the value of its first child, `FirstChild().Value()`.
    [[nodiscard]] String Value() const;

    /// The attribute's text; "" when absent or when this is not an element. Names match exactly.
    [[nodiscard]] String GetAttribute(StringView name) const;
    /// Sets or adds the attribute; new attributes come after the existing ones. Raises
    /// XmlException when this is not an element.
    void SetAttribute(StringView name, StringView value);
    [[nodiscard]] int AttributeCount() const;

    [[nodiscard]] int ChildCount() const;
    /// Child by index from 0; raises OutOfBoundsException outside 0..ChildCount()-1.
    [[nodiscard]] XmlNode Child(int index) const;
    /// Nil when there is no child.
    [[nodiscard]] XmlNode FirstChild() const;
    /// The parent; the root element's parent is the document. Nil for the document itself and for
    /// a node that was created or removed and is not (yet) in the tree.
    [[nodiscard]] XmlNode Parent() const;
    [[nodiscard]] XmlDocument OwnerDocument() const;

    /// Moves `child` (a new node, or one already in the tree) to the end of this node's children
    /// and returns it. Raises XmlException when the node belongs to another document, would become
    /// its own descendant, or cannot stand here (a document node, or children of a text node).
    XmlNode AppendChild(const XmlNode& child);
    /// As AppendChild, but places `newChild` immediately before `refChild`, which must be a child
    /// of this node (a nil `refChild` appends).
    XmlNode Insert(const XmlNode& newChild, const XmlNode& refChild);
    /// Takes `child` out of the tree and returns it; the handle stays usable and can be inserted
    /// again. Raises XmlException when it is not a child of this node.
    XmlNode RemoveChild(const XmlNode& child);

protected:
    XmlNode(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node) noexcept;
    void CheckNil() const;
    XmlNode Wrap(pugi::xml_node_struct* node) const;

    std::shared_ptr<XmlTree> mTree; /// keeps the document alive; nil only for a nil handle
    pugi::xml_node_struct* mNode = nullptr;
};
