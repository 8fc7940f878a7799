// AtomicFile.cpp — the atomic save on POSIX calls, checking every write, flush and rename.
#include "platform/AtomicFile.h"

#include "platform/IOException.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String Reason(int error) {
    return ToUtf32(std::strerror(error));
}

// A link is replaced by way of its target, so the link itself survives the save.
std::string ResolveLinks(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path; // a dangling link: the save replaces the link with a file
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

AtomicFile::AtomicFile(String path) : mPath(std::move(path)), mTarget(ResolveLinks(ToUtf8(mPath))) {
    const std::string stem =
        FolderOf(mTarget) + "/." + NameOf(mTarget) + ".saving-" + std::to_string(getpid());
    // 0666 lets the umask decide, as for any new file; an existing target's mode is copied later.
    for (int attempt = 0; mDescriptor < 0; ++attempt) {
        mTemporary = stem + "-" + std::to_string(attempt);
        mDescriptor = open(mTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mDescriptor < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            mTemporary.clear();
            throw IOException(U"Could not save", mPath, Reason(error));
        }
    }
}

AtomicFile::~AtomicFile() {
    if (mDescriptor >= 0) close(mDescriptor);
    if (!mTemporary.empty()) unlink(mTemporary.c_str());
}

void AtomicFile::Fail(int error) {
    if (mDescriptor >= 0) close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty()) unlink(mTemporary.c_str());
    mTemporary.clear();
    throw IOException(U"Could not save", mPath, Reason(error));
}

void AtomicFile::Write(std::string_view bytes) {
    if (mDescriptor < 0) throw IOException(U"Could not save", mPath, U"the file is already closed");
    while (!bytes.empty()) {
        const ssize_t written = write(mDescriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        // write() reports a full disk only on the call after the one that came up short.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

FileState AtomicFile::Commit() {
    if (mDescriptor < 0) throw IOException(U"Could not save", mPath, U"the file is already closed");
    struct stat old {};
    if (stat(mTarget.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) Fail(EISDIR);
        // Best effort: a different owner can only be kept by a privileged user.
        const bool ownerKept = fchown(mDescriptor, old.st_uid, old.st_gid) == 0;
        (void)ownerKept;
        if (fchmod(mDescriptor, old.st_mode & 07777) != 0) Fail(errno);
    }
    if (fsync(mDescriptor) != 0) Fail(errno);
    // Taken from the descriptor before the rename: a look at the path afterwards could already
    // see another program's write and take it for this one.
    struct stat written {};
    if (fstat(mDescriptor, &written) != 0) Fail(errno);
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    if (close(descriptor) != 0) Fail(errno);
    if (rename(mTemporary.c_str(), mTarget.c_str()) != 0) Fail(errno);
    mTemporary.clear();
    // Make the rename itself durable; a failure here leaves a complete file in place either way.
    const int folder = open(FolderOf(mTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return FileState::From(written);
}
