// TextLineSet.h — a set of lines kept in the order they were added, with constant-time look-up and
// removal: the lines of a document that hold symbols, listed in the order they were found.
#pragma once
#include "text/TextLine.h"

#include <list>
#include <map>
#include <memory>

class TextLineSet {
public:
    /// Adds `line` at the end; a line already held keeps its place.
    void Add(const std::shared_ptr<TextLine>& line);
    /// Removes `line`; nothing when it is not held.
    void Remove(const TextLine* line);
    [[nodiscard]] bool Contains(const TextLine* line) const { return mIndex.count(line) != 0; }
    void Clear();
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(mLines.size()); }
    [[nodiscard]] auto begin() const noexcept { return mLines.begin(); }
    [[nodiscard]] auto end() const noexcept { return mLines.end(); }

private:
    std::list<std::shared_ptr<TextLine>> mLines; /// in order of addition
    /// A tree, not a hash table: a table of a big document's symbol lines stops the GUI for tens
    /// of milliseconds each time it grows (every entry moved into a fresh bucket array).
    std::map<const TextLine*, std::list<std::shared_ptr<TextLine>>::iterator> mIndex;
};
