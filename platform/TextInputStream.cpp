// TextInputStream.cpp — reading what FolderItem::OpenAsTextFile took from the file.
#include "platform/TextInputStream.h"

#include <utility>

std::shared_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& file) {
    return file ? file->OpenAsTextFile() : nullptr;
}

// Moves the remaining bytes out and leaves mBytes empty, so a second call returns nothing.
std::string TextInputStream::ReadAll() {
    return std::exchange(mBytes, {});
}

// Consumes the same buffer through the byte form and keeps only the decoded text.
String TextInputStream::ReadAll(const TextEncoding& encoding) {
    return encoding.Decode(ReadAll()).text;
}

void TextInputStream::Close() noexcept {
    mBytes = {};
}
