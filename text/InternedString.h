// InternedString.h — a string that many objects hold the same few values of (the font a run was
// measured in): one shared, never freed copy per distinct value, so holding one takes a pointer
// and setting one allocates nothing once the value has been seen.
#pragma once
#include "platform/Strings.h"

class InternedString {
public:
    InternedString() noexcept;
    InternedString(const String& value); // NOLINT: stands in for a String member
    InternedString(StringView value);    // NOLINT
    InternedString(const char32_t* value) : InternedString(StringView(value)) {} // NOLINT

    [[nodiscard]] const String& str() const noexcept { return *mValue; }
    operator const String&() const noexcept { return *mValue; } // NOLINT
    operator StringView() const noexcept { return *mValue; }    // NOLINT
    [[nodiscard]] bool empty() const noexcept { return mValue->empty(); }

    /// Equal values share one copy, so comparing two is comparing pointers.
    friend bool operator==(const InternedString& a, const InternedString& b) noexcept {
        return a.mValue == b.mValue;
    }
    friend bool operator==(const InternedString& a, const String& b) noexcept { return *a.mValue == b; }
    friend bool operator==(const InternedString& a, StringView b) noexcept { return *a.mValue == b; }
    friend bool operator==(const InternedString& a, const char32_t* b) noexcept {
        return *a.mValue == StringView(b);
    }

private:
    const String* mValue; /// never nil; owned by the pool, which lives as long as the process
};
