// PaTrieNode.h — one node of the completion tree: a run of characters added to its parent's
// word, the data of the word that ends here, its children and, for a word that has members
// ("word.member"), the tree of those members.
#pragma once
#include "platform/Strings.h"

#include <any>
#include <memory>
#include <vector>

class PaTrie;

class PaTrieNode : public std::enable_shared_from_this<PaTrieNode> {
public:
    /// A node is always held in a std::shared_ptr: adding returns the node itself.
    PaTrieNode() = default;
    virtual ~PaTrieNode() = default;
    PaTrieNode(const PaTrieNode&) = delete; // a node is one place in one tree
    PaTrieNode& operator=(const PaTrieNode&) = delete;

    /// Stores `key` (relative to this node) with `data` and returns the node where it ends. A
    /// word stored again, in any letter case, gets the new data and keeps its first spelling.
    /// Yields once per child compared.
    virtual std::shared_ptr<PaTrieNode> addKey(const String& key, const std::any& data);
    /// Splits this node after its first `n` characters, which `key` shares with it: this node
    /// keeps the shared run (no word ends here any more), its old rest and children move to a
    /// new child, and a second new child takes the key's rest and `data`; that child is
    /// returned. 1 <= n < length of Key. Yields once per child moved.
    virtual std::shared_ptr<PaTrieNode> splitNode(const String& key, const std::any& data, int n);
    /// Appends to `results`, depth first, every word at or below this node, `path` being the word
    /// above it: a word before the words that extend it, siblings by their first characters.
    virtual void subnodePaths(const String& path, std::vector<String>& results);
    /// The node in which `prefix` (relative to this node) ends, possibly inside its Key, or nil;
    /// `path` is extended by the Keys passed on the way, so it ends as the found node's parent's
    /// word. Never yields.
    virtual std::shared_ptr<PaTrieNode> findNode(const String& prefix, String& path);

    /// True when a word ends here.
    [[nodiscard]] bool IsWord() const noexcept { return !intermediateNode; }

    String Key;                                        /// "" for the root and for an empty child
    std::any Data;                                     /// of the word that ends here; empty for none
    std::vector<std::shared_ptr<PaTrieNode>> SubNodes; /// no two begin alike ignoring case, but "" may
    std::shared_ptr<PaTrie> KeyMembers;                /// the members of this word; nil until the first

private:
    friend class PaTrie;

    std::shared_ptr<PaTrieNode> appendNewNode(const String& key, const std::any& data);
    /// The child sharing the most leading characters with `key` (the first of equals), with the
    /// count; nil when none shares even the first character.
    [[nodiscard]] std::pair<std::shared_ptr<PaTrieNode>, int> bestChild(const String& key, bool yield) const;
    /// The empty child, where the word of an intermediate node is kept; nil when there is none.
    [[nodiscard]] std::shared_ptr<PaTrieNode> emptyChild() const;

    bool intermediateNode = false; /// made by a split as the shared run of two keys; no word ends here
    bool sortedNodes = false;      /// SubNodes and Keys are in order; cleared by every append
    std::vector<String> Keys;      /// first character of each child's Key ("" for an empty child)
};
