// FileState.cpp — the state from POSIX stat.
#include "platform/FileState.h"

#include <sys/stat.h>

FileState FileState::From(const struct stat& info) noexcept {
    // st_mtim carries nanoseconds, so two writes within one second still compare unequal where the
    // file system keeps that precision.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}
