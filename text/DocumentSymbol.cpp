// DocumentSymbol.cpp — the line's symbol table.
#include "text/DocumentSymbol.h"

void SymbolTable::Set(const std::shared_ptr<DocumentSymbol>& symbol) {
    // Replacing the entry where it stands keeps the old symbol's place in iteration order and
    // keeps no two names equal ignoring case.
    for (auto& existing : mSymbols)
        if (EqualsIgnoreCase(existing->Name, symbol->Name)) {
            existing = symbol;
            return;
        }
    mSymbols.push_back(symbol);
}

std::shared_ptr<DocumentSymbol> SymbolTable::Lookup(StringView name) const {
    for (const auto& s : mSymbols)
        if (EqualsIgnoreCase(s->Name, name)) return s;
    // nullptr when no symbol's name matches.
    return nullptr;
}
