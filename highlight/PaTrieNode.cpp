// PaTrieNode.cpp — adding, splitting, finding and listing in one node of the completion tree.
#include "highlight/PaTrieNode.h"

#include "highlight/CommonPrefix.h"
#include "highlight/PaTrie.h"
#include "platform/Thread.h"

#include <algorithm>
#include <numeric>

std::shared_ptr<PaTrieNode> PaTrieNode::addKey(const String& key, const std::any& data) {
    if (key.empty()) {
        // A word kept as the empty child of this intermediate node is that child's, so adding it
        // again lands there instead of making this node a second copy of the same word.
        if (intermediateNode) {
            if (auto kept = emptyChild()) {
                kept->Data = data;
                return kept;
            }
        }
        Data = data;
        intermediateNode = false;
        return shared_from_this();
    }
    if (SubNodes.empty()) return appendNewNode(key, data);
    const auto [child, shared] = bestChild(key, true);
    if (!child) return appendNewNode(key, data);
    if (shared == static_cast<int>(child->Key.size()))
        return child->addKey(key.substr(static_cast<std::size_t>(shared)), data);
    return child->splitNode(key, data, shared);
}

std::shared_ptr<PaTrieNode> PaTrieNode::appendNewNode(const String& key, const std::any& data) {
    auto node = std::make_shared<PaTrieNode>();
    node->Key = key;
    node->Data = data;
    SubNodes.push_back(node);
    Keys.push_back(key.substr(0, key.empty() ? 0 : 1));
    sortedNodes = false;
    return node;
}

std::shared_ptr<PaTrieNode> PaTrieNode::splitNode(const String& key, const std::any& data, int n) {
    // The node is read and then rebuilt from what was read: another thread changing it halfway
    // would be lost, so the whole split runs without a switch.
    const NoYieldScope noYield;
    const auto at = static_cast<std::size_t>(n);
    const String shared = Key.substr(0, at);
    std::vector<std::shared_ptr<PaTrieNode>> children;
    std::vector<String> firsts;
    for (std::size_t i = 0; i < SubNodes.size(); ++i) {
        children.push_back(SubNodes[i]);
        firsts.push_back(Keys[i]);
        Thread::YieldPoint();
    }
    SubNodes.clear();
    Keys.clear();

    const auto old = appendNewNode(Key.substr(at), Data);
    old->SubNodes = std::move(children);
    old->Keys = std::move(firsts);
    old->intermediateNode = intermediateNode;
    old->KeyMembers = std::move(KeyMembers);
    KeyMembers = nullptr;

    auto added = appendNewNode(key.substr(at), data);
    Key = shared;
    Data.reset();
    intermediateNode = true;
    return added;
}

void PaTrieNode::subnodePaths(const String& path, std::vector<String>& results) {
    if (!sortedNodes) {
        // One sort of the first characters; the empty child's "" comes before every other.
        std::vector<std::size_t> order(SubNodes.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return CompareIgnoreCase(Keys[a], Keys[b]) < 0;
        });
        std::vector<std::shared_ptr<PaTrieNode>> nodes;
        std::vector<String> firsts;
        for (const std::size_t i : order) {
            nodes.push_back(SubNodes[i]);
            firsts.push_back(Keys[i]);
        }
        SubNodes = std::move(nodes);
        Keys = std::move(firsts);
        sortedNodes = true;
    }
    const String word = path + Key;
    if (!intermediateNode && !word.empty()) results.push_back(word);
    for (const auto& child : SubNodes) child->subnodePaths(word, results);
}

std::shared_ptr<PaTrieNode> PaTrieNode::findNode(const String& prefix, String& path) {
    if (prefix.empty()) return shared_from_this();
    if (SubNodes.empty()) return nullptr;
    const auto [child, shared] = bestChild(prefix, false);
    if (!child) return nullptr;
    const auto m = std::min(prefix.size(), child->Key.size());
    if (static_cast<std::size_t>(shared) != m) return nullptr;
    path += Key;
    return child->findNode(prefix.substr(m), path);
}

std::pair<std::shared_ptr<PaTrieNode>, int> PaTrieNode::bestChild(const String& key, bool yield) const {
    std::shared_ptr<PaTrieNode> best;
    int most = 0;
    // Rule across the yield: the walk goes over a copy of the children, which another thread
    // may change meanwhile; the best child found is a node that stays valid.
    const std::vector<std::shared_ptr<PaTrieNode>> children = SubNodes;
    for (const auto& child : children) {
        const int shared = LongestCommonPrefixIndex(child->Key, key);
        if (shared > most) {
            best = child;
            most = shared;
        }
        if (yield) Thread::YieldPoint();
    }
    return {best, most};
}

std::shared_ptr<PaTrieNode> PaTrieNode::emptyChild() const {
    for (const auto& child : SubNodes)
        if (child->Key.empty()) return child;
    return nullptr;
}
