// LineTableFixture.h — a buffer with its line table, a receiver that logs the table's messages,
// and the shape of a table (offset, length, line break of every line) to compare against one
// built from scratch.
#pragma once
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/Message.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

struct Got {
    int code;
    int a;      /// key 2 (for kLineSymbolsRemoved: how many lines)
    int b = -1; /// key 3, -1 when absent
    bool operator==(const Got&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Got& g) {
    return out << "{" << g.code << ": " << g.a << ", " << g.b << "}";
}

struct LineShape {
    int offset;
    int length;
    int delimiter;
    bool operator==(const LineShape&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const LineShape& s) {
    return out << "(" << s.offset << ", " << s.length << ", " << s.delimiter << ")";
}

class MessageLog : public MessageReceiver {
public:
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        Got got{message->InfoInt(1), message->InfoInt(2), message->InfoInt(3, -1)};
        // Kept apart: most tests are about what changed, not about where lines went.
        if (got.code == kLinesMoved) {
            moves.push_back(got);
            return;
        }
        if (const auto* dropped = message->InfoAs<TextLineList>(2)) {
            got.a = static_cast<int>(dropped->size());
            droppedLines = *dropped;
        }
        log.push_back(got);
        if (onMessage) onMessage(message);
    }
    std::vector<Got> log;
    std::vector<Got> moves; /// the kLinesMoved messages, in order
    TextLineList droppedLines;
    std::function<void(const std::shared_ptr<Message>&)> onMessage;
};

inline std::vector<LineShape> ShapeOf(const LineManager& table) {
    std::vector<LineShape> shape;
    for (int i = 0; i < table.Count(); ++i) {
        const auto line = table.getLine(i);
        shape.push_back({line->offset(), line->length(), line->delimiterLength});
    }
    return shape;
}

/// The table that setText builds from `text` on a buffer of its own.
inline std::vector<LineShape> FreshShape(const String& text) {
    auto buffer = std::make_shared<GapBuffer>();
    buffer->setText(text);
    auto table = std::make_shared<LineManager>(buffer, 4);
    table->setText(buffer->Length());
    return ShapeOf(*table);
}

/// True when the lines follow one another from 0 to the end of `buffer`.
inline bool Chained(const LineManager& table, const GapBuffer& buffer) {
    int expected = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const auto line = table.getLine(i);
        if (line->offset() != expected) return false;
        expected += line->length();
    }
    return table.Count() > 0 && expected == buffer.Length();
}

class LineTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::ResetForTesting();
        MessageCenter::registerForMessage(receiver, table);
    }
    void TearDown() override { MessageCenter::ResetForTesting(); }

    void SetText(const String& text) {
        buffer->setText(text);
        table->setText(buffer->Length());
        receiver->log.clear();
        receiver->moves.clear();
    }
    /// An edit as the field makes it: the buffer first, then the table.
    void Edit(int offset, int removed, const String& text) {
        buffer->replace(offset, removed, text);
        table->replace(offset, removed, text);
    }
    [[nodiscard]] String Text() const { return buffer->getText(0, buffer->Length()); }
    [[nodiscard]] const std::vector<Got>& Log() const { return receiver->log; }

    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> table = std::make_shared<LineManager>(buffer, 4);
    std::shared_ptr<MessageLog> receiver = std::make_shared<MessageLog>();
};
