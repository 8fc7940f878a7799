// TextOutputStream.h — a file being written, in the framework's shape: create, write, close.
// Nothing replaces the file before Close, which does so atomically; a stream dropped without
// Close (an exception on the way) leaves the old file exactly as it was.
#pragma once
#include "platform/AtomicFile.h"
#include "platform/FolderItem.h"
#include "platform/Strings.h"

#include <memory>
#include <string_view>

class TextOutputStream {
public:
    /// Nil when `file` is nil or a folder, or when its folder is missing or takes no new file.
    [[nodiscard]] static std::shared_ptr<TextOutputStream> Create(const FolderItemPtr& file);

    /// Appends bytes as they are. IOException when writing fails (the stream is then closed and
    /// the old file kept) or after Close.
    void Write(std::string_view bytes);
    /// Appends text as UTF-8; otherwise as Write(bytes).
    void Write(StringView text);
    /// Puts everything written in place of the file. IOException, naming the file and the reason,
    /// when that fails; the old file is then untouched. A second Close does nothing.
    void Close();

    /// Made by FolderItem::CreateTextFile only.
    class Key {
        friend class FolderItem;
        Key() = default;
    };
    TextOutputStream(Key, std::unique_ptr<AtomicFile> file) : mFile(std::move(file)), mPath(mFile->Path()) {}

private:
    std::unique_ptr<AtomicFile> mFile; /// nil once closed or failed
    String mPath;
};
