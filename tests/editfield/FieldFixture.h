// FieldFixture.h — a field under test with its protected members in reach, a recorder of the events
// it raises, and a small syntax that marks placeholders ("<#label#>") and symbols (":name" lines)
// so selection and symbol rules can be shown without the real definition.
#pragma once
#include "editfield/core/CaretBlinker.h"
#include "editfield/core/EditMenuItems.h"
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/TextLineSet.h"
#include "highlight/LineHighlighter.h"
#include "platform/Beep.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/LineSyntax.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

/// The field with the members that tests look behind made public.
class FieldProbe : public ScriptEditField {
public:
    using ScriptEditField::changeSelection;
    using ScriptEditField::CurrentDocumentSymbols;
    using ScriptEditField::CurrentEventID;
    using ScriptEditField::HighlightedRanges;
    using ScriptEditField::highlighter;
    using ScriptEditField::LineHighlighted;
    using ScriptEditField::lines;
    using ScriptEditField::modifiedLines;
    using ScriptEditField::receiveMessage;
    using ScriptEditField::TextStorage;
    using ScriptEditField::UndoMgr;

    [[nodiscard]] CaretBlinker* Blinker() const { return caretBlinker.get(); }

    /// Types `text` one character at a time as one undo group, as a typing run does.
    void Type(const String& text, int eventID) {
        CurrentEventID = eventID;
        for (char32_t c : text) Insert(SelStart(), String(1, c));
    }

    /// Runs the event loop until the highlighter has stopped with no line pending; false when it
    /// does not get there within half a minute, far more than a loaded machine needs.
    bool WaitForHighlighting() {
        return QTest::qWaitFor(
            [this] {
                return highlighter()->State() == Thread::kStateNotRunning &&
                       modifiedLines()->RangeCount() == 0;
            },
            30000);
    }

    /// Highlights every line with `syntax`, as the highlighter would.
    void HighlightAll(const std::shared_ptr<LineSyntax>& syntax) {
        const auto table = lines();
        for (int i = 0; i < table->Count(); ++i)
            table->getLine(i)->Highlight(syntax, *TextStorage(), nullptr, Color());
    }
};

/// Everything the field raised, in order, as text: "SelChanged(1,0,0)", "TextChanged", ...
struct EventLog {
    std::vector<std::string> entries;

    void Attach(ScriptEditField& field) {
        auto& e = field.events;
        e.SelChanged = [this](int line, int column, int length) {
            entries.push_back("SelChanged(" + std::to_string(line) + "," + std::to_string(column) + "," +
                              std::to_string(length) + ")");
        };
        e.TextChanged = [this] { entries.push_back("TextChanged"); };
        e.TextInserted = [this](int offset, const String& text) {
            entries.push_back("TextInserted(" + std::to_string(offset) + "," + ToUtf8(text) + ")");
        };
        e.TextRemoved = [this](int offset, const String& text) {
            entries.push_back("TextRemoved(" + std::to_string(offset) + "," + ToUtf8(text) + ")");
        };
        e.HighlightingComplete = [this] { entries.push_back("HighlightingComplete"); };
        e.Open = [this] { entries.push_back("Open"); };
        e.Close = [this] { entries.push_back("Close"); };
        e.GotFocus = [this] { entries.push_back("GotFocus"); };
        e.LostFocus = [this] { entries.push_back("LostFocus"); };
        e.LineCountChanged = [this](int count) {
            entries.push_back("LineCountChanged(" + std::to_string(count) + ")");
        };
        e.MaxLineLengthChanged = [this](float) { entries.push_back("MaxLineLengthChanged"); };
        e.PlaceholderSelected = [this](const String& label, int line, const std::shared_ptr<TextLine>&,
                                       const std::shared_ptr<TextPlaceholder>&, bool doubleClick) {
            entries.push_back("PlaceholderSelected(" + ToUtf8(label) + "," + std::to_string(line) + "," +
                              (doubleClick ? "true" : "false") + ")");
        };
    }
    [[nodiscard]] int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    [[nodiscard]] int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : entries) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    void Clear() { entries.clear(); }
};

/// "<#label#>" is a placeholder whose label is the text between the marks; a line starting with
/// ":" defines the symbol named by the rest of the line; "BEGIN" opens a block and "END" closes it.
class PlaceholderSyntax : public LineSyntax {
public:
    std::shared_ptr<HighlightContext> highlight(const String& text, SegmentList& segments,
                                                PlaceholderList& placeholders,
                                                const std::shared_ptr<HighlightContext>&) override {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t open = text.find(U"<#", pos);
            const std::size_t close = open == String::npos ? String::npos : text.find(U"#>", open + 2);
            if (close == String::npos) break;
            const int start = static_cast<int>(open);
            const int length = static_cast<int>(close + 2 - open);
            auto p = std::make_shared<TextPlaceholder>(start, length, start + 2, length - 4, Color(), Color(),
                                                       false, false, false);
            placeholders.push_back(p);
            segments.push_back(p);
            pos = close + 2;
        }
        segments.push_back(
            std::make_shared<TextSegment>(static_cast<int>(text.size()) - 1, 1)); // the line end
        return nullptr;
    }
    int isBlockStart(const String& text) override { return text.rfind(U"BEGIN", 0) == 0 ? 1 : 0; }
    bool isBlockEnd(const String& text) override { return text.rfind(U"END", 0) == 0; }
    std::shared_ptr<SymbolTable> ScanSymbols(const String& text) override {
        if (text.empty() || text[0] != U':') return nullptr;
        auto table = std::make_shared<SymbolTable>();
        table->Set(
            std::make_shared<DocumentSymbol>(text.substr(1, text.find_first_of(U"\r\n") - 1), 0, U"label"));
        return table;
    }
};

/// A fresh message centre and beep count for each test.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageCenter::ResetForTesting();
        ResetBeepCount();
        EditMenuItems::setProvider(nullptr);
    }
    void TearDown() override {
        EditMenuItems::setProvider(nullptr);
        MessageCenter::ResetForTesting();
    }
};
