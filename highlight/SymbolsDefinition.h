// SymbolsDefinition.h — one kind of document symbol (a script's labels, say) and the pattern that
// finds it in a line; the whole match, trimmed, is the symbol's name.
#pragma once
#include "platform/Strings.h"
#include "platform/XmlNode.h"

class SymbolsDefinition {
public:
    virtual ~SymbolsDefinition() = default;

    /// Reads a "symbol" element: its "type" and the text of its last "entryRegEx" child.
    virtual void loadFromXmlNode(const XmlNode& node);
    /// Appends this as a "symbol" element to `parent`, indented at `level`.
    virtual void appendToXMLNode(XmlNode& parent, int level);

    [[nodiscard]] const String& Type() const noexcept { return mType; }
    void setType(String type) { mType = std::move(type); }
    [[nodiscard]] const String& EntryRegex() const noexcept { return mRegex; }
    void setEntryRegex(String pattern) { mRegex = std::move(pattern); }

private:
    String mType;
    String mRegex;
};
