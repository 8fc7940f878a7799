// Message.cpp — the info entries of a message.
#include "text/Message.h"

int Message::InfoCount() const noexcept {
    return static_cast<int>(mInfo.size());
}

// The entries are searched in order. A missing key returns the static empty value, which stays
// valid after the call.
const std::any& Message::Info(int key) const noexcept {
    static const std::any kNil;
    for (const auto& [k, value] : mInfo)
        if (k == key) return value;
    return kNil;
}

void Message::addInfo(int key, std::any value) {
    for (auto& [k, stored] : mInfo)
        if (k == key) {
            // An existing key is overwritten in place, so the entries keep their order of first
            // addition.
            stored = std::move(value);
            return;
        }
    mInfo.emplace_back(key, std::move(value));
}
