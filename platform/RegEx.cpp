// RegEx.cpp — RegEx over PCRE2's 32-bit library, with the compiled-pattern cache and the limits
// that keep a runaway pattern from freezing the editor.
#define PCRE2_CODE_UNIT_WIDTH 32
#include "platform/RegEx.h"

#include <atomic>
#include <list>
#include <mutex>
#include <pcre2.h>
#include <unordered_map>

namespace {
// A pathological pattern such as (a+)+$ on a long line would otherwise backtrack for minutes
// inside a keystroke. These bounds stop it within milliseconds, while the patterns of a syntax
// definition on lines far longer than any script line stay well inside them.
constexpr std::uint32_t kMatchLimit = 2'000'000;
constexpr std::uint32_t kDepthLimit = 20'000;
// Patterns are few in normal use (the definition's prepared patterns plus what the user types
// into the find box); the bound only keeps an endless stream of typed patterns from piling up.
constexpr std::size_t kCacheCapacity = 512;

std::atomic<std::uint64_t> gCompileCount{0};

std::uint32_t CompileFlags(const RegExOptions& options) {
    // Invalid UTF cannot come from our own conversions, but a document can hold a lone
    // surrogate; the engine then matches around it instead of refusing the whole line.
    std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (!options.CaseSensitive) flags |= PCRE2_CASELESS;
    if (options.DotMatchAll) flags |= PCRE2_DOTALL;
    if (!options.Greedy) flags |= PCRE2_UNGREEDY;
    if (!options.TreatTargetAsOneLine) flags |= PCRE2_MULTILINE;
    return flags;
}

PCRE2_SPTR Units(const String& text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

String ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, 256);
    if (length < 0) return U"unknown error " + Str(code);
    return String(reinterpret_cast<const char32_t*>(buffer), static_cast<std::size_t>(length));
}
} // namespace

/// A compiled, JIT-translated pattern; immutable, so one copy serves every RegEx and every match.
class CompiledPattern {
public:
    explicit CompiledPattern(pcre2_code* code) : mCode(code) {
        std::uint32_t count = 0;
        pcre2_pattern_info(mCode, PCRE2_INFO_CAPTURECOUNT, &count);
        mCaptureCount = static_cast<int>(count);
        // Without JIT the interpreter still works; JIT is only a speed-up.
        pcre2_jit_compile(mCode, PCRE2_JIT_COMPLETE);
    }
    ~CompiledPattern() { pcre2_code_free(mCode); }
    CompiledPattern(const CompiledPattern&) = delete; // owns the engine's code block
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    [[nodiscard]] const pcre2_code* Code() const noexcept { return mCode; }
    [[nodiscard]] int CaptureCount() const noexcept { return mCaptureCount; }

private:
    pcre2_code* mCode;
    int mCaptureCount = 0;
};

namespace {
struct CompileResult {
    std::shared_ptr<const CompiledPattern> pattern; /// nil when compiling failed
    String reason;
    std::ptrdiff_t offset = 0;
};

CompileResult CompileUncached(const String& pattern, const RegExOptions& options) {
    struct ContextDeleter {
        void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
    };
    static thread_local std::unique_ptr<pcre2_compile_context, ContextDeleter> context = [] {
        std::unique_ptr<pcre2_compile_context, ContextDeleter> c(pcre2_compile_context_create(nullptr));
        // Documents end lines with CR; text from elsewhere may use LF or CRLF.
        pcre2_set_newline(c.get(), PCRE2_NEWLINE_ANYCRLF);
        return c;
    }();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), CompileFlags(options), &errorCode,
                                     &errorOffset, context.get());
    ++gCompileCount;
    if (code == nullptr) return {nullptr, ErrorText(errorCode), static_cast<std::ptrdiff_t>(errorOffset)};
    return {std::make_shared<const CompiledPattern>(code), {}, 0};
}

String CompileMessage(const CompileResult& r) {
    return U"Regular expression error at offset " + Str(r.offset) + U": " + r.reason;
}

/// Least recently used compiled patterns, keyed by pattern and options.
class PatternCache {
public:
    CompileResult Get(const String& pattern, const RegExOptions& options) {
        String key = pattern;
        key.push_back(static_cast<char32_t>(CompileFlags(options)));
        const std::lock_guard lock(mMutex);
        if (const auto found = mIndex.find(key); found != mIndex.end()) {
            mOrder.splice(mOrder.begin(), mOrder, found->second);
            return {found->second->second, {}, 0};
        }
        CompileResult result = CompileUncached(pattern, options);
        if (!result.pattern) return result; // failures are not kept: they are cheap and rare
        mOrder.emplace_front(key, result.pattern);
        mIndex.emplace(std::move(key), mOrder.begin());
        if (mOrder.size() > kCacheCapacity) {
            mIndex.erase(mOrder.back().first);
            mOrder.pop_back();
        }
        return result;
    }

private:
    using Entry = std::pair<String, std::shared_ptr<const CompiledPattern>>;
    std::mutex mMutex;
    std::list<Entry> mOrder; /// most recently used first
    std::unordered_map<String, std::list<Entry>::iterator> mIndex;
};

PatternCache& Cache() {
    static PatternCache cache;
    return cache;
}

std::shared_ptr<const CompiledPattern> CompileOrThrow(const String& pattern, const RegExOptions& options) {
    CompileResult r = Cache().Get(pattern, options);
    if (!r.pattern) throw RegExException(CompileMessage(r), r.reason, r.offset);
    return r.pattern;
}

/// Per-thread matching state. Matching never yields, so a cooperative thread switch cannot
/// interleave two matches on it. The JIT gets a heap stack of its own because cooperative threads
/// run on small fiber stacks.
struct MatchState {
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    pcre2_match_data* data = nullptr;
    std::uint32_t dataPairs = 0;

    MatchState() {
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, kMatchLimit);
        pcre2_set_depth_limit(context, kDepthLimit);
        jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        if (jitStack != nullptr) pcre2_jit_stack_assign(context, nullptr, jitStack);
    }
    ~MatchState() {
        pcre2_match_data_free(data);
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
    }
    MatchState(const MatchState&) = delete; // owns engine allocations
    MatchState& operator=(const MatchState&) = delete;

    pcre2_match_data* DataFor(int captureCount) {
        const auto pairs = static_cast<std::uint32_t>(captureCount) + 1;
        if (pairs > dataPairs) {
            pcre2_match_data_free(data);
            data = pcre2_match_data_create(pairs, nullptr);
            dataPairs = pairs;
        }
        return data;
    }
};
} // namespace

RegExException::RegExException(String message, String reason, std::ptrdiff_t offset)
    : RuntimeException(std::move(message)), mReason(std::move(reason)), mOffset(offset) {}

void RegEx::setSearchPattern(String pattern) {
    // Comparing here, once per change, keeps the whole-pattern comparison off every search.
    if (pattern == mPattern) return;
    mPattern = std::move(pattern);
    mCompiled.reset();
}

std::shared_ptr<RegExMatch> RegEx::Search(const String& target, std::ptrdiff_t startPosition) {
    if (startPosition < 0) throw OutOfBoundsException(U"Negative search start position");
    mTarget = std::make_shared<const String>(target);
    mView = *mTarget;
    mHasView = true;
    mEmptyMatchAt = -1;
    return Run(startPosition, false);
}

std::shared_ptr<RegExMatch> RegEx::Search() {
    if (!mTarget) return nullptr;
    if (mStart < 0) throw OutOfBoundsException(U"Negative search start position");
    return Run(mStart, mStart == mEmptyMatchAt);
}

bool RegEx::Find(StringView target, std::ptrdiff_t startPosition) {
    if (startPosition < 0) throw OutOfBoundsException(U"Negative search start position");
    mTarget.reset(); // Search() would otherwise read a target other than the one searched now
    mView = target;
    mHasView = true;
    mEmptyMatchAt = -1;
    return Match(startPosition, false);
}

bool RegEx::FindNext() {
    if (!mHasView) return false;
    if (mStart < 0) throw OutOfBoundsException(U"Negative search start position");
    return Match(mStart, mStart == mEmptyMatchAt);
}

std::ptrdiff_t RegEx::GroupStart(int i) const noexcept {
    if (i < 0 || i >= mSetCount) return -1;
    return mGroups[static_cast<std::size_t>(i)].first;
}

std::ptrdiff_t RegEx::GroupEnd(int i) const noexcept {
    if (i < 0 || i >= mSetCount) return -1;
    return mGroups[static_cast<std::size_t>(i)].second;
}

std::shared_ptr<RegExMatch> RegEx::Run(std::ptrdiff_t start, bool notEmptyAtStart) {
    if (!Match(start, notEmptyAtStart)) return nullptr;
    return std::make_shared<RegExMatch>(mTarget, mGroups, mSetCount);
}

bool RegEx::Match(std::ptrdiff_t start, bool notEmptyAtStart) {
    mSetCount = 0;
    if (!mCompiled || mCompiledOptions != mOptions) {
        mCompiled = CompileOrThrow(mPattern, mOptions);
        mCompiledOptions = mOptions;
    }
    if (static_cast<std::size_t>(start) > mView.size()) return false;

    static thread_local MatchState state;
    const int captures = mCompiled->CaptureCount();
    pcre2_match_data* data = state.DataFor(captures);
    static constexpr char32_t kEmpty[1] = {0}; // an empty view may have no storage at all
    const char32_t* units = mView.data() != nullptr ? mView.data() : kEmpty;
    const int rc = pcre2_match(mCompiled->Code(), reinterpret_cast<PCRE2_SPTR>(units), mView.size(),
                               static_cast<PCRE2_SIZE>(start), notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0,
                               data, state.context);
    // No match, a limit reached, or any other engine refusal: the caller sees no match.
    if (rc <= 0) return false;

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    mGroups.assign(static_cast<std::size_t>(captures) + 1, {-1, -1});
    for (int i = 0; i < rc; ++i) {
        const PCRE2_SIZE s = ovector[2 * i];
        const PCRE2_SIZE e = ovector[2 * i + 1];
        if (s == PCRE2_UNSET) continue;
        mGroups[static_cast<std::size_t>(i)] = {static_cast<std::ptrdiff_t>(s),
                                                static_cast<std::ptrdiff_t>(e < s ? s : e)};
    }
    const auto [matchStart, matchEnd] = mGroups[0];
    mStart = matchEnd;
    mEmptyMatchAt = matchStart == matchEnd ? matchEnd : -1;
    mSetCount = rc;
    return true;
}

int RegEx::CaptureCount(const String& pattern, const RegExOptions& options) {
    return CompileOrThrow(pattern, options)->CaptureCount();
}

bool RegEx::IsValid(const String& pattern, const RegExOptions& options, String* error) {
    const CompileResult r = Cache().Get(pattern, options);
    if (r.pattern) return true;
    if (error != nullptr) *error = CompileMessage(r);
    return false;
}

std::uint64_t RegEx::CompileCount() noexcept {
    return gCompileCount.load();
}
