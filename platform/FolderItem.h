// FolderItem.h — a file or folder by its path, whether or not it exists yet. Reading takes the
// whole file; writing replaces the whole file atomically, so a failed save never leaves a
// half-written document behind.
#pragma once
#include "platform/FileState.h"
#include "platform/Strings.h"
#include "platform/TextEncoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TextInputStream;
class TextOutputStream;

class FolderItem {
public:
    /// The item at `path`; a relative path is taken from the current folder. Nil for an empty path.
    [[nodiscard]] static std::shared_ptr<FolderItem> FromPath(StringView path);

    /// The last part of the path ("" for the root folder).
    [[nodiscard]] String Name() const;
    /// Absolute, with "." and ".." parts resolved.
    [[nodiscard]] const String& NativePath() const noexcept { return mPath; }
    /// The item called `name` in this folder, existing or not. Nil when `name` is no single
    /// part of a path: empty, "." or "..", or holding a '/'.
    [[nodiscard]] std::shared_ptr<FolderItem> Child(StringView name) const;
    /// The folder holding this item; nil for the root folder.
    [[nodiscard]] std::shared_ptr<FolderItem> Parent() const;

    [[nodiscard]] bool Exists() const;
    /// True for an existing folder.
    [[nodiscard]] bool Directory() const;
    /// Size in bytes; 0 for a folder or a missing item.
    [[nodiscard]] std::int64_t Length() const;
    /// The state on disk of what the path names, a link followed; nil when the system tells
    /// nothing (a missing item).
    [[nodiscard]] std::optional<FileState> DiskState() const;

    /// Makes this a folder; its parent must exist. True when a folder is there afterwards, so an
    /// existing folder gives True and is left as it was. Raises nothing.
    bool CreateAsFolder() const;
    /// Removes the file or empty folder. True when it was removed; False when it was missing or
    /// could not be removed. Raises nothing.
    bool Delete() const;

    /// The file's bytes as they are. IOException when it cannot be read.
    [[nodiscard]] std::string ReadAllBytes() const;
    /// The file's text; bad byte sequences read as U+FFFD. IOException when it cannot be read.
    /// Callers that must know about bad bytes decode ReadAllBytes themselves.
    [[nodiscard]] String ReadAllText(const TextEncoding& encoding) const;
    /// Replaces the file's content (or creates it) with `bytes`: written to a temporary file in the
    /// same folder, flushed to disk, then renamed over the old one, whose permissions it keeps.
    /// On failure the old file is untouched and IOException names the file and the reason. The
    /// state of the file written, as it was when it took the old one's place.
    FileState SaveBytes(std::string_view bytes) const;

    /// The framework's stream forms of the two operations above; nil when the file cannot be read
    /// or created.
    [[nodiscard]] std::shared_ptr<TextInputStream> OpenAsTextFile() const;
    [[nodiscard]] std::shared_ptr<TextOutputStream> CreateTextFile() const;

    /// Only FolderItem makes items, so that every path is clean; this lets make_shared reach it.
    class Key {
        friend class FolderItem;
        Key() = default;
    };
    FolderItem(Key, String cleanPath) : mPath(std::move(cleanPath)) {}

private:
    String mPath; /// invariant: absolute and clean (no "." or ".." parts, no trailing '/')
};

using FolderItemPtr = std::shared_ptr<FolderItem>;
