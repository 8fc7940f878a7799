// TextInputStream.h — a file opened for reading as text, in the framework's shape: open, read
// everything, close. The whole file is read when it is opened, so a stream that opens can always
// be read to its end.
#pragma once
#include "platform/FolderItem.h"
#include "platform/Strings.h"
#include "platform/TextEncoding.h"

#include <memory>
#include <string>

class TextInputStream {
public:
    /// Nil when `file` is nil, a folder, missing or unreadable.
    [[nodiscard]] static std::shared_ptr<TextInputStream> Open(const FolderItemPtr& file);

    /// The bytes not read yet, as they are (no encoding named); empty after Close.
    [[nodiscard]] std::string ReadAll();
    /// The text not read yet in `encoding`; bad byte sequences read as U+FFFD.
    [[nodiscard]] String ReadAll(const TextEncoding& encoding);
    void Close() noexcept;

    /// Made by FolderItem::OpenAsTextFile only.
    class Key {
        friend class FolderItem;
        Key() = default;
    };
    TextInputStream(Key, std::string bytes) : mBytes(std::move(bytes)) {}

private:
    std::string mBytes; /// what is left to read
};
