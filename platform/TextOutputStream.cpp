// TextOutputStream.cpp — the stream form of an atomic save.
#include "platform/TextOutputStream.h"

#include "platform/IOException.h"

#include <string>

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& file) {
    return file ? file->CreateTextFile() : nullptr;
}

// A failed write drops the AtomicFile uncommitted, so the stream is closed and later writes throw.
void TextOutputStream::Write(std::string_view bytes) {
    if (!mFile) throw IOException(U"Could not write", mPath, U"the file is already closed");
    try {
        mFile->Write(bytes);
    } catch (const IOException&) {
        mFile.reset();
        throw;
    }
}

void TextOutputStream::Write(StringView text) {
    const std::string bytes = ToUtf8(text);
    Write(std::string_view(bytes));
}

// mFile is moved out before Commit, so even a throwing Commit leaves the stream closed and a
// second Close returns at once.
void TextOutputStream::Close() {
    if (!mFile) return;
    const std::unique_ptr<AtomicFile> file = std::move(mFile);
    file->Commit();
}
