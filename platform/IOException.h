// IOException.h — a file operation that failed, with the file and the system's reason, so that
// what reaches the user says which file and why.
#pragma once
#include "platform/Exceptions.h"

class IOException : public RuntimeException {
public:
    /// Message: `<action> "<path>": <reason>`, e.g. `Could not save "/home/u/a.txt": Disk full`.
    IOException(String action, String path, String reason)
        : RuntimeException(action + U" \"" + path + U"\": " + reason), mPath(std::move(path)),
          mReason(std::move(reason)) {}

    [[nodiscard]] const String& Path() const noexcept { return mPath; }
    [[nodiscard]] const String& Reason() const noexcept { return mReason; }
    [[nodiscard]] const char* TypeName() const noexcept override { return "IOException"; }

private:
    String mPath;
    String mReason;
};
