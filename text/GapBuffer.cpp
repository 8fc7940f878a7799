// GapBuffer.cpp — gap placement, growth and the bounds rule of the document text.
#include "text/GapBuffer.h"

#include "platform/Exceptions.h"
#include "text/MemoryBlockStorageWide.h"

#include <algorithm>

namespace {
// A gap below kMinGap grows to kGrowGap; one above kGrowGap shrinks back. For long texts
// both bounds scale with the text (a sixteenth of it), because a rebuild copies the whole
// text: with a fixed gap, typing in a 10-million-character document would copy the document
// every couple of hundred keystrokes. Up to a few thousand characters the fixed sizes rule.
constexpr int kMinGap = 32;
constexpr int kGrowGap = 256;
constexpr int kSlackDivisor = 16;
} // namespace

GapBuffer::GapBuffer() : buffer(getBufferStorage(0)) {}

void GapBuffer::setGapEnd(int value) noexcept {
    mgapEnd = std::min(value, buffer->Size());
}

std::unique_ptr<IBufferStorage> GapBuffer::getBufferStorage(int size) const {
    return std::make_unique<MemoryBlockStorageWide>(size);
}

void GapBuffer::raiseBounds(long long index) const {
    throw OutOfBoundsException(U"Tried to access the buffer at invalid index.\nLogic length = " +
                               Str(Length()) + U", index = " + Str(index));
}

void GapBuffer::checkBounds(int offset) const {
    if (offset < 0 || offset > Length()) raiseBounds(offset);
}

void GapBuffer::placeGap(int offset) {
    if ((offset == gapStart && GapLength() > 0) || buffer->Size() == 0) return;
    if (offset < gapStart) {
        const int d = gapStart - offset;
        buffer->Copy(*buffer, offset, offset + GapLength(), d);
        gapStart -= d;
        mgapEnd -= d;
    } else {
        const int d = offset - gapStart;
        buffer->Copy(*buffer, mgapEnd, gapStart, d);
        gapStart += d;
        mgapEnd += d;
    }
}

void GapBuffer::ensureBufferSize(int count) {
    const int gap = GapLength();
    const int slack = Length() / kSlackDivisor;
    int newGap = 0;
    if (gap < count || gap < kMinGap)
        newGap = std::max({count, kGrowGap, slack});
    else if (gap > std::max(kGrowGap, 2 * slack))
        newGap = std::max({count, kMinGap, slack});
    if (newGap == 0 || newGap == gap) return;

    const int oldSize = buffer->Size();
    const int after = oldSize - mgapEnd;
    auto store = getBufferStorage(oldSize + newGap - gap);
    store->Copy(*buffer, 0, 0, gapStart);
    store->Copy(*buffer, mgapEnd, store->Size() - after, after);
    buffer = std::move(store);
    mgapEnd = buffer->Size() - after;
}

void GapBuffer::replace(int offset, int length, StringView text) {
    checkBounds(offset);
    if (length < 0) raiseBounds(static_cast<long long>(offset) + length);
    const int count = static_cast<int>(text.size());
    placeGap(offset);
    ensureBufferSize(count);
    setGapEnd(
        static_cast<int>(std::min<long long>(static_cast<long long>(mgapEnd) + length, buffer->Size())));
    buffer->setStringValue(gapStart, count, text);
    gapStart += count;
}

void GapBuffer::insert(int offset, StringView text) {
    replace(offset, 0, text);
}

bool GapBuffer::remove(int offset, int length) {
    if (offset < 0 || offset > Length() || Length() == 0 || length < 0) return false;
    replace(offset, length, {});
    return true;
}

std::pair<StringView, StringView> GapBuffer::Runs(int offset, int length) const {
    if (length < 1 || Length() == 0) return {};
    checkBounds(offset);
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(offset) + length, Length()));
    if (end <= gapStart) return {buffer->View(offset, end - offset), {}};
    if (offset >= gapStart) return {buffer->View(offset + GapLength(), end - offset), {}};
    return {buffer->View(offset, gapStart - offset), buffer->View(mgapEnd, end - gapStart)};
}

String GapBuffer::getText(int offset, int length) const {
    const auto [before, after] = Runs(offset, length);
    // Sized once: appending the second run would otherwise reallocate and copy the first.
    String text;
    text.reserve(before.size() + after.size());
    text.append(before);
    text.append(after);
    return text;
}

String GapBuffer::getCharAt(int offset) const {
    if (offset < 0 || offset >= Length()) return {};
    return buffer->StringValue(offset < gapStart ? offset : offset + GapLength(), 1);
}

int GapBuffer::getByteAt(int offset) const {
    if (offset < 0 || offset >= Length()) return 0;
    return buffer->ByteAt(offset < gapStart ? offset : offset + GapLength());
}

void GapBuffer::setText(StringView text) {
    const int n = static_cast<int>(text.size());
    const int half = n / 2;
    // A long text gets its gap at once: opening it at the first keystroke would copy the whole
    // document then. A short one starts with an empty gap.
    const int slack = n / kSlackDivisor >= kGrowGap ? n / kSlackDivisor : 0;
    buffer->setSize(n + slack);
    buffer->setStringValue(0, half, text.substr(0, static_cast<std::size_t>(half)));
    buffer->setStringValue(half + slack, n - half, text.substr(static_cast<std::size_t>(half)));
    gapStart = half;
    mgapEnd = half + slack;
}

String GapBuffer::Stats() const {
    return U"buffer physical: " + Str(buffer->Size()) + U", logical: " + Str(Length()) + U", gap: " +
           Str(GapLength()) + U", lastOp µs: 0";
}
