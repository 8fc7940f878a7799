// MenuHandlers.cpp — the table of menu handlers by case-folded item name.
#include "platform/MenuHandlers.h"

namespace {
String Key(StringView name) {
    String key(name);
    for (char32_t& c : key) c = FoldCase(c);
    return key;
}
} // namespace

void MenuHandlers::AddMenuHandler(StringView itemName, Handler handler) {
    if (handler)
        mHandlers[Key(itemName)] = std::move(handler);
    else
        mHandlers.erase(Key(itemName));
}

bool MenuHandlers::HasMenuHandler(StringView itemName) const {
    return mHandlers.find(Key(itemName)) != mHandlers.end();
}

bool MenuHandlers::HandleMenu(StringView itemName) const {
    const auto found = mHandlers.find(Key(itemName));
    if (found == mHandlers.end()) return false;
    // Copied: a handler may rebind or remove itself, or destroy this table with its window.
    const Handler handler = found->second;
    return handler();
}
