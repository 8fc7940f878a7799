// StartContextRef.cpp — the shared table of starts.
#include "text/StartContextRef.h"

#include <map>
#include <tuple>

// Keeps one counted node per distinct start, in a map keyed by the node's context pointer, syntax
// pointer, buffer and colour value. Make finds the node for a key and counts one more reference,
// or adds a node with a count of one. Copies raise the count. The destructor lowers it, and at
// zero removes the node from the map. Assigning a context builds the start again with the node's
// other three fields kept.
struct StartContextRef::Node {
    std::shared_ptr<HighlightContext> context;
    std::shared_ptr<LineSyntax> syntax;
    const GapBuffer* buffer = nullptr;
    Color colour;
    std::size_t refs = 1;
};

namespace {

using Key = std::tuple<const void*, const void*, const void*, std::uint32_t>;

// A node's fields never change after Make, so KeyOf of any counted node finds its own entry in
// this map.
template <class Node> std::map<Key, std::unique_ptr<Node>>& Nodes() {
    // Never destroyed: lines may outlive static destruction.
    static auto* const nodes = new std::map<Key, std::unique_ptr<Node>>;
    return *nodes;
}

template <class Node> Key KeyOf(const Node& n) {
    return {n.context.get(), n.syntax.get(), n.buffer, n.colour.Value()};
}

// Lets Syntax() return a reference when there is no node; it is never freed, like the table.
const std::shared_ptr<LineSyntax>& NoSyntax() {
    static const auto* const none = new std::shared_ptr<LineSyntax>;
    return *none;
}

} // namespace

StartContextRef::StartContextRef(const StartContextRef& other) noexcept : mNode(other.mNode) {
    if (mNode) ++mNode->refs;
}

StartContextRef::~StartContextRef() {
    if (!mNode || --mNode->refs > 0) return;
    auto& nodes = Nodes<Node>();
    const auto found = nodes.find(KeyOf(*mNode));
    // Taken out of the table before it goes: releasing its context may release other nodes.
    const std::unique_ptr<Node> owned = std::move(found->second);
    nodes.erase(found);
}

StartContextRef StartContextRef::Make(const std::shared_ptr<HighlightContext>& context,
                                      const std::shared_ptr<LineSyntax>& syntax, const GapBuffer* buffer,
                                      Color colour) {
    auto& nodes = Nodes<Node>();
    const Key key{context.get(), syntax.get(), buffer, colour.Value()};
    // Two lines with the same context, syntax, buffer and colour get one node here, its count then
    // 2.
    if (const auto found = nodes.find(key); found != nodes.end()) {
        ++found->second->refs;
        return StartContextRef(found->second.get());
    }
    auto node = std::make_unique<Node>(Node{context, syntax, buffer, colour});
    Node* const made = node.get();
    nodes.emplace(key, std::move(node));
    return StartContextRef(made);
}

StartContextRef& StartContextRef::operator=(const std::shared_ptr<HighlightContext>& context) {
    if (get() == context.get()) return *this;
    // With no node this passes a nil syntax, a nil buffer and Color(). The swapping assignment
    // releases the old node only after the new one is held.
    return *this = Make(context, Syntax(), Buffer(), PlainColor());
}

HighlightContext* StartContextRef::get() const noexcept {
    return mNode ? mNode->context.get() : nullptr;
}

StartContextRef::operator std::shared_ptr<HighlightContext>() const {
    return mNode ? mNode->context : nullptr;
}

const std::shared_ptr<LineSyntax>& StartContextRef::Syntax() const noexcept {
    return mNode ? mNode->syntax : NoSyntax();
}

const GapBuffer* StartContextRef::Buffer() const noexcept {
    return mNode ? mNode->buffer : nullptr;
}

Color StartContextRef::PlainColor() const noexcept {
    return mNode ? mNode->colour : Color();
}
