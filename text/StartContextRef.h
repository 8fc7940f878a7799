// StartContextRef.h — where a line's last highlight started, in one word: the context the line
// above left open (what the line shows as its StartContext), and the syntax, buffer and plain
// colour it was segmented with. With these a line can make its segments again from its text
// whenever they are wanted, instead of keeping every segment of every line. Lines that start
// alike share one counted node, so a whole document holds a handful of them.
//
// Counted without atomics, like SharedRef: lines live on the GUI's own thread.
#pragma once
#include "platform/Color.h"

#include <cstddef>
#include <memory>
#include <utility>

class GapBuffer;
class HighlightContext;
class LineSyntax;

class StartContextRef {
public:
    StartContextRef() noexcept = default;
    StartContextRef(const StartContextRef& other) noexcept;
    StartContextRef(StartContextRef&& other) noexcept : mNode(std::exchange(other.mNode, nullptr)) {}
    StartContextRef& operator=(StartContextRef other) noexcept {
        std::swap(mNode, other.mNode);
        return *this;
    }
    ~StartContextRef();

    /// A start in `context` (nil: none) for a line segmented with `syntax` (nil: plainly, in
    /// `colour`) over `buffer`.
    [[nodiscard]] static StartContextRef Make(const std::shared_ptr<HighlightContext>& context,
                                              const std::shared_ptr<LineSyntax>& syntax,
                                              const GapBuffer* buffer, Color colour);
    /// Sets the context and keeps the rest of the start.
    StartContextRef& operator=(const std::shared_ptr<HighlightContext>& context);
    StartContextRef& operator=(std::nullptr_t) { return *this = std::shared_ptr<HighlightContext>(); }

    // Read as the context: nil when the line started outside every context.
    [[nodiscard]] HighlightContext* get() const noexcept;
    HighlightContext& operator*() const noexcept { return *get(); }
    HighlightContext* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    operator std::shared_ptr<HighlightContext>() const; // NOLINT: stands in for a shared_ptr field

    friend bool operator==(const StartContextRef& a, const StartContextRef& b) noexcept {
        return a.get() == b.get();
    }
    template <class U>
    friend bool operator==(const StartContextRef& a, const std::shared_ptr<U>& b) noexcept {
        return a.get() == b.get();
    }
    friend bool operator==(const StartContextRef& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

    /// False for a line never segmented by a highlight or a plain parse.
    [[nodiscard]] bool HasOrigin() const noexcept { return mNode != nullptr; }
    /// The syntax of the last highlight; nil for a plain one.
    [[nodiscard]] const std::shared_ptr<LineSyntax>& Syntax() const noexcept;
    /// The buffer the line's text lies in; nil without an origin.
    [[nodiscard]] const GapBuffer* Buffer() const noexcept;
    /// The colour a plain segmenting gives every run.
    [[nodiscard]] Color PlainColor() const noexcept;

private:
    struct Node;
    explicit StartContextRef(Node* node) noexcept : mNode(node) {}

    Node* mNode = nullptr; /// owned by the shared table; counts this reference; nil: no origin
};
