// FileState.h — what the system tells of a file on disk: which file it is, its size and when it
// was last written. Two looks that differ show that something wrote the file in between.
#pragma once
#include <cstdint>

struct stat;

struct FileState {
    std::uint64_t device = 0;
    std::uint64_t inode = 0; /// a save that renames a new file over the old one changes it
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0; /// as fine as the file system keeps it

    [[nodiscard]] static FileState From(const struct stat& info) noexcept;
    friend bool operator==(const FileState&, const FileState&) = default;
};
