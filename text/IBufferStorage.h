// IBufferStorage.h — the backing store of a gap buffer: a resizable array of characters
// addressed by index. The buffer reaches its characters only through this interface so that
// another kind of store can stand in without the buffer changing.
#pragma once
#include "platform/Strings.h"

class IBufferStorage {
public:
    virtual ~IBufferStorage() = default;

    /// Resizes the store to `size` characters; units added at the end are zero.
    virtual void setSize(int size) = 0;
    /// The `length` characters from `offset`, cut at the end of the store; "" for an empty
    /// or negative run and for an offset outside the store.
    [[nodiscard]] virtual String StringValue(int offset, int length) const = 0;
    /// The same run as StringValue, read in place: valid until the store next changes.
    [[nodiscard]] virtual StringView View(int offset, int length) const = 0;
    /// Writes the first `length` characters of `value` at `offset`. Nothing beyond the end of
    /// the store or of `value` is written.
    virtual void setStringValue(int offset, int length, StringView value) = 0;
    /// Capacity in characters.
    [[nodiscard]] virtual int Size() const = 0;
    /// Copies `count` units from `source` at `sourceOffset` to this store at `destOffset`,
    /// as many as both stores hold from those offsets. `source` may be this store, and the
    /// two runs may overlap.
    virtual void Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) = 0;
    /// The low-order byte of the character at `offset`; 0 outside the store.
    [[nodiscard]] virtual int ByteAt(int offset) const = 0;
};
