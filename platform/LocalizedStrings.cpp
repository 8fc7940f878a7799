// LocalizedStrings.cpp — the caption table.
#include "platform/LocalizedStrings.h"

#include <map>

namespace {
// A function-local static is built on its first call, so calls from other files' static
// initialisers still find it constructed; std::less<> lets find() take a StringView without
// building a String.
std::map<String, String, std::less<>>& Table() {
    static std::map<String, String, std::less<>> table;
    return table;
}
} // namespace

String LocalizedStrings::GetLocalizedString(StringView key, StringView defaultText) {
    const auto found = Table().find(key);
    return found == Table().end() ? String(defaultText) : found->second;
}

void LocalizedStrings::setLocalizedString(StringView key, StringView text) {
    Table().insert_or_assign(String(key), String(text));
}

void LocalizedStrings::Clear() {
    Table().clear();
}
