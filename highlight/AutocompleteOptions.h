// AutocompleteOptions.h — the completions offered for the word before the caret: the word, the
// stored words that extend it, and the start all of them share, which the field can fill in.
#pragma once
#include "platform/Strings.h"

#include <vector>

class AutocompleteOptions {
public:
    String Prefix;               /// the word whose completions these are
    String LongestCommonPrefix;  /// shared by all Options, in the letter case of the stored words
    std::vector<String> Options; /// the completion words; empty when the record is made
    String CurrentPathComponent; /// Prefix after its last "."; all of Prefix when it has none
};
