// Message.h — one notification from an object of the text model (or a popup) to the editor
// control: a type and a sender (in this program both the sending object), a kind code under
// info key 1 and the arguments under keys 2, 3 and so on. A receiver of a sent message may add
// entries, which the sender reads once sendMessage has returned.
#pragma once
#include "platform/Strings.h"

#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

/// An object compared by identity and held while a message or the registry needs it.
using MessageObject = std::shared_ptr<const void>;

class Message {
public:
    Message(MessageObject type, MessageObject sender) : mType(std::move(type)), mSender(std::move(sender)) {}
    virtual ~Message() = default;
    Message(const Message&) = delete; // receivers answer into the very object the sender holds
    Message& operator=(const Message&) = delete;

    /// Number of info entries; the type and the sender are not counted.
    [[nodiscard]] virtual int InfoCount() const noexcept;
    /// The value under `key`; an empty value (nil) when there is none.
    [[nodiscard]] virtual const std::any& Info(int key) const noexcept;
    /// Stores `value` under `key`, replacing what was there.
    virtual void addInfo(int key, std::any value);
    /// Integers and kind codes (any integer or enumeration type) are stored as `int`, and
    /// character-string literals as String, so receivers read them back with one type.
    template <class T> void addInfo(int key, T value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_enum_v<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>))
            addInfo(key, std::any(static_cast<int>(value)));
        else if constexpr (std::is_same_v<V, const char32_t*> || std::is_same_v<V, char32_t*>)
            addInfo(key, std::any(String(value)));
        else
            addInfo(key, std::any(std::move(value)));
    }

    [[nodiscard]] virtual const MessageObject& MessageType() const noexcept { return mType; }
    [[nodiscard]] virtual const MessageObject& Sender() const noexcept { return mSender; }

    /// The value under `key` when it holds a T; nullptr when missing or of another type.
    template <class T> [[nodiscard]] const T* InfoAs(int key) const noexcept {
        return std::any_cast<T>(&Info(key));
    }
    /// The integer under `key` (a kind code, a line index); `fallback` when there is none.
    [[nodiscard]] int InfoInt(int key, int fallback = 0) const noexcept {
        const int* value = InfoAs<int>(key);
        return value ? *value : fallback;
    }

private:
    MessageObject mType;
    MessageObject mSender;
    std::vector<std::pair<int, std::any>> mInfo; /// in order of first addition; keys unique
};
