// SyntaxXml.h — the small pieces of the definition file format that the definition, its
// contexts and its symbol patterns share: indentation, colour text, element text and names.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

namespace SyntaxXml {

/// Puts a line break and `level` tabs before `node` (which must have a parent) and, when
/// `closing`, also as its last child, so that its end tag stands on a line of its own.
void IndentNode(XmlNode& node, int level, bool closing);

/// "#" and the 24-bit value in hexadecimal without leading zeros: "#0", "#FF", "#FFFEE4".
[[nodiscard]] String ColorText(Color c);
/// Reads what ColorText writes: an optional "#" and one to six hexadecimal digits in any case,
/// white space around allowed. The empty text is black. Anything else raises RuntimeException,
/// so a colour that cannot be read fails the load instead of turning into some other colour.
[[nodiscard]] Color ReadColorText(StringView text);

/// The value of the element's first child node; the empty text when it has none (the writer
/// writes an empty name or pattern as an element without a child). Raises RuntimeException for
/// a node that is no element, such as bare text where an element was expected.
[[nodiscard]] String ElementText(const XmlNode& element);

/// Names and tested values of the format compare without regard to letter case.
[[nodiscard]] inline bool Is(StringView text, StringView expected) noexcept {
    return EqualsIgnoreCase(text, expected);
}

} // namespace SyntaxXml
