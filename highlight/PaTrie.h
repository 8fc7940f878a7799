// PaTrie.h — the completion words of a window in a compressed prefix tree: each node holds a
// run of characters, look-ups ignore letter case, and a word with a "." is stored as a member of
// the word before the dot, in a tree of that word's own.
#pragma once
#include "highlight/PaTrieNode.h"

class PaTrie {
public:
    /// An empty tree.
    PaTrie();
    virtual ~PaTrie() = default;
    PaTrie(const PaTrie&) = delete; // its nodes belong to this tree alone
    PaTrie& operator=(const PaTrie&) = delete;

    /// Stores `key` with `data` and returns the node where the word ends; nil for "". For
    /// "word.member" the word is stored without data unless it is a word already, and the member
    /// goes into the word's member tree (further dots nest further). Yields once per child
    /// compared.
    virtual std::shared_ptr<PaTrieNode> addKey(const String& key, const std::any& data);
    /// Every stored word that begins with `prefix` (ignoring case), a word before its
    /// extensions; `longestCommonPrefix` becomes the start all of them share, in the stored
    /// letter case. For "word.start" the members of word that begin with start, the common
    /// prefix relative to the member part. Nothing found: an empty list and
    /// `longestCommonPrefix` left alone. The empty prefix lists every word of this tree (not of
    /// member trees). Never yields.
    virtual std::vector<String> wordsForPrefix(const String& prefix, String& longestCommonPrefix);

private:
    /// The node at which `word` is stored as a word, nil when it is not.
    [[nodiscard]] std::shared_ptr<PaTrieNode> wordNode(const String& word);

    std::shared_ptr<PaTrieNode> Root; /// Key "", never split, never a word
};
