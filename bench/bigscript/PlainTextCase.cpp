// PlainTextCase.cpp — the yardstick: Qt's QPlainTextEdit with a trivial QSyntaxHighlighter (words,
// numbers, comments), given the same file's decoded text and the same keys.
#include "Cases.h"
#include "Probes.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <cstdio>

namespace bigscript {

namespace {

// Colours each block on its own, carrying no state between blocks: identifiers and integers before
// the first semicolon, and everything from that semicolon on as a comment.
class TrivialHighlighter : public QSyntaxHighlighter {
public:
    explicit TrivialHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
        mWord.setForeground(QColor(0x00, 0x00, 0xC8));
        mNumber.setForeground(QColor(0xB3, 0x59, 0x00));
        mComment.setForeground(QColor(0x2E, 0x7D, 0x32));
    }

protected:
    // For "WAIT(200) ; go" the loop colours WAIT as a word and 200 as a number, stops at the first
    // match at or past the semicolon, and the last step colours "; go".
    void highlightBlock(const QString& text) override {
        const qsizetype semicolon = text.indexOf(u';');
        const qsizetype codeEnd = semicolon < 0 ? text.size() : semicolon;
        auto tokens = mTokens.globalMatch(text);
        while (tokens.hasNext()) {
            const QRegularExpressionMatch token = tokens.next();
            if (token.capturedStart() >= codeEnd) break;
            // Group 1 matches only identifiers, so a match with an empty group 1 came from the
            // signed integer alternative.
            setFormat(static_cast<int>(token.capturedStart()), static_cast<int>(token.capturedLength()),
                      token.capturedLength(1) > 0 ? mWord : mNumber);
        }
        if (semicolon >= 0)
            setFormat(static_cast<int>(semicolon), static_cast<int>(text.size() - semicolon), mComment);
    }

private:
    const QRegularExpression mTokens{QStringLiteral("([A-Za-z_]\\w*)|(-?\\d+)")};
    QTextCharFormat mWord;
    QTextCharFormat mNumber;
    QTextCharFormat mComment;
};

class PlainTextKeys : public KeyedEditor {
public:
    explicit PlainTextKeys(QPlainTextEdit& edit) : mEdit(edit) {}
    QWidget& KeyTarget() override { return mEdit; }
    int Lines() override { return mEdit.document()->blockCount(); }
    // Puts the caret at most three characters into the block; length() counts the block's
    // separator, so an empty block gives zero moves and the caret stays at its start.
    void PlaceCaret(int line) override {
        const QTextBlock block = mEdit.document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::min(3, block.length() - 1));
        mEdit.setTextCursor(cursor);
        mEdit.ensureCursorVisible();
    }
    // RunKeys sends these with the Control modifier, which in QPlainTextEdit moves to the
    // document's start and end.
    Qt::Key DocumentStartKey() const override { return Qt::Key_Home; }
    Qt::Key DocumentEndKey() const override { return Qt::Key_End; }

private:
    QPlainTextEdit& mEdit;
};

} // namespace

int RunPlainTextCase(const std::string& path) {
    // QApplication keeps references to argc and argv, so they are static to outlive it.
    static int argc = 1;
    static char name[] = "kl_bigscript_bench";
    static char* argv[] = {name, nullptr};
    QApplication qtApp(argc, argv);

    QPlainTextEdit edit;
    edit.resize(643, 568); // the size of the main window's field
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    // The highlighter's parent is the document, which deletes it.
    auto* highlighter = new TrivialHighlighter(edit.document());
    // Only the viewport's paints count, and the ready paint is the first one once the document
    // holds text, so open_ms runs from before the file is opened to the end of that paint.
    PaintWatch watch([&edit](QWidget& w) { return &w == edit.viewport(); },
                     [&edit](QWidget&) { return !edit.document()->isEmpty(); });

    const auto start = Clock::now();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    // The highlighter colours every block while the text goes in.
    edit.setPlainText(QString::fromUtf8(file.readAll()));
    file.close();
    edit.show();
    while (!watch.SawReadyPaint()) QCoreApplication::processEvents();
    Report("open_ms", Ms(watch.ReadyPaintEnd() - start));
    SaveShot(edit, "plain-opened");
    const int lines = edit.document()->blockCount();
    Report("lines", lines);

    // The whole pass runs in one go on the GUI thread, so it is also the longest block.
    const auto highlightStart = Clock::now();
    const double highlightStartCpu = ThreadCpuMs();
    highlighter->rehighlight();
    const double highlightMs = Ms(Clock::now() - highlightStart);
    // The divisor is floored at a nanosecond so that a zero duration cannot divide by zero.
    Report("highlight_lines_per_s", lines / std::max(highlightMs / 1000.0, 1e-9));
    // The thread's processor time for the same pass, which leaves out time taken by other
    // processes.
    Report("block_ms", ThreadCpuMs() - highlightStartCpu);
    Settle(50);
    Report("rss_mb", PeakRssMb());

    edit.activateWindow();
    edit.setFocus();
    Settle(50);
    PlainTextKeys keys(edit);
    RunKeys(keys);
    SaveShot(edit, "plain-typed");
    std::fflush(stdout);
    // _Exit ends the process without destructors or stdio flushing, so standard output is flushed
    // first and the QApplication and widgets are never torn down.
    std::_Exit(0);
}

} // namespace bigscript
