// SharedRef.h — a shared pointer in one word, for fields that every line has and few lines set
// (an icon, a symbol table, the context a comment leaves open). Equal pointers share one counted
// node (a value no other pointer held gets one of its own, outside the table), so a million lines
// inside one comment hold one node between them, and an unset field costs eight bytes and no
// allocation. It reads like the std::shared_ptr it stands for and turns
// into one wherever one is wanted.
//
// The nodes are counted without atomics: like every line, a SharedRef is only touched on the
// GUI's own thread (the editor's threads are fibers on it).
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

template <class T> class SharedRef {
public:
    SharedRef() noexcept = default;
    SharedRef(std::nullptr_t) noexcept {}                                 // NOLINT
    SharedRef(const std::shared_ptr<T>& value) : mNode(Acquire(value)) {} // NOLINT
    SharedRef(const SharedRef& other) noexcept : mNode(other.mNode) {
        if (mNode) ++mNode->refs;
    }
    SharedRef(SharedRef&& other) noexcept : mNode(std::exchange(other.mNode, nullptr)) {}
    SharedRef& operator=(SharedRef other) noexcept {
        std::swap(mNode, other.mNode);
        return *this;
    }
    ~SharedRef() { Release(mNode); }

    [[nodiscard]] T* get() const noexcept { return mNode ? mNode->value.get() : nullptr; }
    T& operator*() const noexcept { return *mNode->value; }
    T* operator->() const noexcept { return mNode->value.get(); }
    explicit operator bool() const noexcept { return mNode != nullptr; }
    operator std::shared_ptr<T>() const { return mNode ? mNode->value : nullptr; } // NOLINT
    [[nodiscard]] std::shared_ptr<T> shared() const { return mNode ? mNode->value : nullptr; }

    friend bool operator==(const SharedRef& a, const SharedRef& b) noexcept { return a.get() == b.get(); }
    template <class U> friend bool operator==(const SharedRef& a, const std::shared_ptr<U>& b) noexcept {
        return a.get() == b.get();
    }
    friend bool operator==(const SharedRef& a, std::nullptr_t) noexcept { return a.mNode == nullptr; }

private:
    struct Node {
        std::shared_ptr<T> value; /// never nil
        std::size_t refs = 1;
        bool listed = true; /// in the table; a value no one else held gets a node of its own
    };
    using Table = std::unordered_map<const T*, std::unique_ptr<Node>>;

    static Table& Nodes() {
        // Never destroyed: lines may outlive static destruction.
        static Table* const table = new Table;
        return *table;
    }
    static Node* Acquire(const std::shared_ptr<T>& value) {
        if (!value) return nullptr;
        // A value held by no other pointer cannot have a node yet, and one made for it alone keeps
        // it out of the table: a table of millions of lines' own values (their symbol tables)
        // would stop the GUI for tens of milliseconds at each of its rehashes.
        if (value.use_count() == 1) return new Node{value, 1, false};
        Table& nodes = Nodes();
        if (const auto found = nodes.find(value.get()); found != nodes.end()) {
            ++found->second->refs;
            return found->second.get();
        }
        auto node = std::make_unique<Node>(Node{value});
        Node* const made = node.get();
        nodes.emplace(value.get(), std::move(node));
        return made;
    }
    static void Release(Node* node) noexcept {
        if (!node || --node->refs > 0) return;
        if (!node->listed) {
            delete node;
            return;
        }
        // Taken out of the table before the value goes: its destructor may release nodes too.
        auto owned = std::move(Nodes().find(node->value.get())->second);
        Nodes().erase(node->value.get());
    }

    Node* mNode = nullptr; /// owned by the table, or by its references when not listed; nil exactly when the
                           /// pointer is nil; counts this reference
};
