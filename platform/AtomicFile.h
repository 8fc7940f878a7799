// AtomicFile.h — replacing a file's content so that it is either all new or all old: bytes go to
// a temporary file beside the target, which is flushed to disk and then renamed over it. Every
// short write or failed flush is an error; a full disk never passes as a finished save.
#pragma once
#include "platform/FileState.h"
#include "platform/Strings.h"

#include <string_view>

class AtomicFile {
public:
    /// Opens the temporary file in the target's folder. IOException naming `path` and the reason
    /// when the folder is missing or takes no new file. A link is followed: its target is replaced.
    explicit AtomicFile(String path);
    /// Unless committed, removes the temporary file; the target stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete; // owns an open descriptor and a file on disk
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// IOException on any failure, after which only the destructor is left to call.
    void Write(std::string_view bytes);
    /// Flushes and renames over the target, which keeps an existing target's permissions; the
    /// state of the file written, as it was when it took the target's place. IOException on
    /// failure; the target is then untouched.
    FileState Commit();

    [[nodiscard]] const String& Path() const noexcept { return mPath; }

private:
    [[noreturn]] void Fail(int error);

    String mPath;           /// as the caller named it, for messages
    std::string mTarget;    /// the file actually replaced (a link's target)
    std::string mTemporary; /// empty once renamed or removed
    int mDescriptor = -1;   /// -1 once closed
};
