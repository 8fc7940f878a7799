// PaTrie.cpp — the tree's entry points: plain words go to the root, dotted words to the member
// tree of the word before their first dot.
#include "highlight/PaTrie.h"

namespace {
constexpr char32_t kDot = U'.';
}

PaTrie::PaTrie() : Root(std::make_shared<PaTrieNode>()) {}

std::shared_ptr<PaTrieNode> PaTrie::wordNode(const String& word) {
    String path;
    const auto node = Root->findNode(word, path);
    // The node a prefix ends in may hold a longer word ("MOV" ends inside "MOVE"); only a node
    // whose whole word is `word` stores it.
    if (!node || !EqualsIgnoreCase(path + node->Key, word)) return nullptr;
    if (node->IsWord()) return node;
    return node->emptyChild();
}

std::shared_ptr<PaTrieNode> PaTrie::addKey(const String& key, const std::any& data) {
    if (key.empty()) return nullptr;
    const auto dot = key.find(kDot);
    if (dot == String::npos) return Root->addKey(key, data);
    const String head = key.substr(0, dot);
    auto node = wordNode(head);
    if (!node) node = Root->addKey(head, std::any());
    if (!node->KeyMembers) node->KeyMembers = std::make_shared<PaTrie>();
    return node->KeyMembers->addKey(key.substr(dot + 1), data);
}

std::vector<String> PaTrie::wordsForPrefix(const String& prefix, String& longestCommonPrefix) {
    std::vector<String> words;
    const auto dot = prefix.find(kDot);
    if (dot == String::npos) {
        String path;
        if (const auto found = Root->findNode(prefix, path)) {
            longestCommonPrefix = path + found->Key;
            found->subnodePaths(path, words);
        }
        return words;
    }
    const auto node = wordNode(prefix.substr(0, dot));
    if (!node || !node->KeyMembers) return words;
    return node->KeyMembers->wordsForPrefix(prefix.substr(dot + 1), longestCommonPrefix);
}
