// TextLineSet.cpp — the list keeps the order, the index finds a line's place in it.
#include "editfield/core/TextLineSet.h"

void TextLineSet::Add(const std::shared_ptr<TextLine>& line) {
    if (!line || Contains(line.get())) return;
    mLines.push_back(line);
    mIndex.emplace(line.get(), std::prev(mLines.end()));
}

void TextLineSet::Remove(const TextLine* line) {
    const auto it = mIndex.find(line);
    if (it == mIndex.end()) return;
    mLines.erase(it->second);
    mIndex.erase(it);
}

void TextLineSet::Clear() {
    mIndex.clear();
    mLines.clear();
}
