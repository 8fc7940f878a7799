// DocumentSymbol.h — a named place a line defines (a script's label, say), and the table of a
// line's symbols. The highlighter finds them; lines hold them; the field lists them.
#pragma once
#include "platform/Strings.h"

#include <memory>
#include <vector>

class DocumentSymbol {
public:
    DocumentSymbol(String name, int offset, String type)
        : Name(std::move(name)), Offset(offset), Type(std::move(type)) {}
    virtual ~DocumentSymbol() = default;

    String Name;
    int Offset = 0; /// relative to the line inside a line's table; absolute in a document-wide list
    String Type;
};

/// A line's symbols keyed by name. Names compare without case, as every name in the program
/// does; storing a name again replaces the symbol in its place. Iteration is insertion order.
class SymbolTable {
public:
    void Set(const std::shared_ptr<DocumentSymbol>& symbol);
    [[nodiscard]] std::shared_ptr<DocumentSymbol> Lookup(StringView name) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(mSymbols.size()); }
    [[nodiscard]] auto begin() const noexcept { return mSymbols.begin(); }
    [[nodiscard]] auto end() const noexcept { return mSymbols.end(); }

private:
    std::vector<std::shared_ptr<DocumentSymbol>> mSymbols; /// invariant: no two names equal ignoring case
};
