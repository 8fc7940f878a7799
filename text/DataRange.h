// DataRange.h — the system's span type: a start and a length over the half-open span up to
// EndOffset, in whatever unit its user counts (characters of a line or document, line indices).
#pragma once

class DataRange {
public:
    /// Stores both directly; raises no LengthChanged.
    explicit DataRange(int offset = 0, int length = 0) noexcept : moffset(offset), mLength(length) {}
    virtual ~DataRange() = default;
    DataRange(const DataRange&) = default;
    DataRange& operator=(const DataRange&) = default;

    /// Virtual so that a line of a line table can answer its offset from where the table keeps
    /// it, instead of every later line being rewritten after each edit.
    [[nodiscard]] virtual int offset() const noexcept { return moffset; }
    virtual void setOffset(int value) noexcept { moffset = value; }
    [[nodiscard]] int length() const noexcept { return mLength; }
    /// Raises LengthChanged only when the length really changes.
    void setLength(int value);
    /// The first index after the span.
    [[nodiscard]] int EndOffset() const noexcept { return offset() + mLength; }

    /// offset <= index < EndOffset; a negative length contains nothing.
    [[nodiscard]] virtual bool inRange(int index) const;

protected:
    /// The event raised by setLength; subclasses that track their length handle it.
    virtual void LengthChanged() {}

    /// How span `a` lies against span `b`, judged with their own inRange: 7 equal, 3 a starts
    /// inside b and both end together, 6 same start and a ends inside b, 1 b starts inside a and
    /// ends at or after a's end, 4 a starts inside b and ends at or after b's end, 2 a inside b,
    /// 5 b inside a, 0 none of these (touching spans included). The first that holds wins.
    [[nodiscard]] static int Relation(const DataRange& a, const DataRange& b);

private:
    int moffset = 0;
    int mLength = 0;
};
