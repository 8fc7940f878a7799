// InternedString.cpp — the pool of shared values.
#include "text/InternedString.h"

#include <unordered_set>

namespace {

struct Pool {
    std::unordered_set<String> values;
    const String* last = nullptr; /// the value asked for last: widths are remembered in runs of one font
};

Pool& ThePool() {
    // Never destroyed: objects that outlive static destruction may still hold values.
    static Pool* const pool = new Pool;
    return *pool;
}

const String* Intern(StringView value) {
    Pool& pool = ThePool();
    if (pool.last && *pool.last == value) return pool.last;
    auto found = pool.values.find(String(value));
    if (found == pool.values.end()) found = pool.values.emplace(value).first;
    pool.last = &*found;
    return pool.last;
}

} // namespace

InternedString::InternedString() noexcept {
    static const String* const empty = Intern(StringView());
    mValue = empty;
}

InternedString::InternedString(const String& value) : mValue(Intern(value)) {}

InternedString::InternedString(StringView value) : mValue(Intern(value)) {}
