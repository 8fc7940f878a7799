// LocalizedStrings.h — the framework's look-up of localised captions: a table of texts by key,
// filled by a translation, with the program's own default for every key it lacks.
#pragma once
#include "platform/Strings.h"

struct LocalizedStrings {
    /// The text stored for `key` in the user's language, or `defaultText` when there is none.
    [[nodiscard]] static String GetLocalizedString(StringView key, StringView defaultText);
    /// Stores the user's-language text for `key`, replacing an earlier one.
    static void setLocalizedString(StringView key, StringView text);
    /// Forgets every stored text, so that every look-up gives its default.
    static void Clear();
};
