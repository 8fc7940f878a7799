// RegEx.h — the framework's regular-expression search over our UTF-32 text, so every position it
// reports is a character offset. Compiled patterns are shared through a process-wide cache because
// the highlighter switches one object between a handful of prepared patterns on every line.
#pragma once
#include "platform/Exceptions.h"
#include "platform/RegExMatch.h"
#include "platform/Strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// A pattern that does not compile. The message names the reason and the character offset.
class RegExException : public RuntimeException {
public:
    RegExException(String message, String reason, std::ptrdiff_t offset);
    [[nodiscard]] const char* TypeName() const noexcept override { return "RegExException"; }
    /// The engine's own words, e.g. "missing closing parenthesis".
    [[nodiscard]] const String& Reason() const noexcept { return mReason; }
    /// Character offset in the pattern where compiling stopped.
    [[nodiscard]] std::ptrdiff_t Offset() const noexcept { return mOffset; }

private:
    String mReason;
    std::ptrdiff_t mOffset = 0;
};

/// How a pattern is read. The defaults are the framework's: case is ignored, `.` stops at a line
/// end, quantifiers are greedy and `^`/`$` match at every line start and end (CR, LF or CRLF).
struct RegExOptions {
    bool CaseSensitive = false;
    bool DotMatchAll = false;
    bool Greedy = true;
    /// True: `^` and `$` match only at the start and end of the whole target.
    bool TreatTargetAsOneLine = false;

    friend bool operator==(const RegExOptions&, const RegExOptions&) = default;
};

class CompiledPattern;

class RegEx {
public:
    RegEx() = default;

    [[nodiscard]] const String& SearchPattern() const noexcept { return mPattern; }
    /// Takes effect at the next search; the remembered target and start position stay as they are.
    void setSearchPattern(String pattern);

    /// Changes to the options take effect at the next search.
    [[nodiscard]] RegExOptions& Options() noexcept { return mOptions; }
    [[nodiscard]] const RegExOptions& Options() const noexcept { return mOptions; }

    /// Character offset where `Search()` begins; after a match it stands at the match's end.
    [[nodiscard]] std::ptrdiff_t SearchStartPosition() const noexcept { return mStart; }
    void setSearchStartPosition(std::ptrdiff_t position) noexcept { mStart = position; }

    /// First match in `target` at or after character `startPosition`; remembers the target for
    /// `Search()`. Nil when there is none, when the start lies past the end, or when the engine's
    /// match or depth limit is reached (a runaway pattern counts as no match).
    /// Raises RegExException when the pattern does not compile, OutOfBoundsException for a
    /// negative start.
    std::shared_ptr<RegExMatch> Search(const String& target, std::ptrdiff_t startPosition = 0);
    /// Next match in the remembered target from `SearchStartPosition`. A search that starts where
    /// the previous one ended with an empty match does not accept an empty match there again, so
    /// a loop of `Search()` calls always moves forward and ends. Nil when no target was given yet.
    std::shared_ptr<RegExMatch> Search();

    /// As `Search(target, startPosition)`, but in place: the target is neither copied nor kept,
    /// and no match object is made. The match is read through the `Group...` accessors until the
    /// next search on this object; the caller keeps `target` alive and unchanged until then and
    /// across `FindNext()`. False when there is no match (the accessors then report none).
    bool Find(StringView target, std::ptrdiff_t startPosition = 0);
    /// As `Search()`, on the target of the last `Find` or `Search(target)`.
    bool FindNext();
    /// One more than the highest group that took part in the last match; 0 when there was none.
    [[nodiscard]] int GroupSetCount() const noexcept { return mSetCount; }
    /// Character offsets of group `i` of the last match; -1 when it did not take part or the
    /// pattern has no such group.
    [[nodiscard]] std::ptrdiff_t GroupStart(int i) const noexcept;
    [[nodiscard]] std::ptrdiff_t GroupEnd(int i) const noexcept;

    /// Number of capture groups in `pattern`, as the engine counts them. Raises RegExException.
    [[nodiscard]] static int CaptureCount(const String& pattern, const RegExOptions& options = {});
    /// Whether `pattern` compiles; when it does not and `error` is given, `*error` gets the
    /// message a RegExException would carry.
    [[nodiscard]] static bool IsValid(const String& pattern, const RegExOptions& options = {},
                                      String* error = nullptr);
    /// Number of times the process has compiled a pattern; the cache keeps it from growing with
    /// repeated searches.
    [[nodiscard]] static std::uint64_t CompileCount() noexcept;

private:
    std::shared_ptr<RegExMatch> Run(std::ptrdiff_t start, bool notEmptyAtStart);
    /// Matches mView from `start`, leaving the groups in mGroups; false when there is no match.
    bool Match(std::ptrdiff_t start, bool notEmptyAtStart);

    String mPattern;
    RegExOptions mOptions;
    std::shared_ptr<const String> mTarget; /// nil until the first Search(target), and after a Find
    StringView mView;                      /// what the next search runs over: *mTarget or Find's target
    bool mHasView = false;                 /// a target was given
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> mGroups; /// of the last match; reused
    int mSetCount = 0;
    std::ptrdiff_t mStart = 0;
    std::ptrdiff_t mEmptyMatchAt = -1;                /// end of the last match when it was empty, else -1
    std::shared_ptr<const CompiledPattern> mCompiled; /// invariant: nil or compiled from mPattern
    RegExOptions mCompiledOptions;                    /// the options mCompiled was compiled with
};
