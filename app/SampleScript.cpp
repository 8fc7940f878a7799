// SampleScript.cpp — read once from the Resources folder and kept for the rest of the run.
#include "app/SampleScript.h"

#include "app/ResourceItems.h"
#include "platform/IOException.h"

#include <optional>

namespace {
std::optional<String>& Cached() {
    static std::optional<String> text;
    return text;
}
} // namespace

const String& SampleScript() {
    auto& cached = Cached();
    if (!cached) {
        const FolderItemPtr file = ResourcesFolder()->Child(U"SampleScript.txt");
        try {
            // Decoded strictly: the text is our own, so a bad byte means a damaged file.
            const DecodeResult decoded = Encodings::UTF8().Decode(file->ReadAllBytes());
            if (decoded.ok()) cached = decoded.text;
        } catch (const IOException&) {
            // Missing: the window opens empty, and the next window tries again.
        }
    }
    static const String kEmpty;
    return cached ? *cached : kEmpty;
}

void ReleaseSampleScript() {
    Cached().reset();
}
