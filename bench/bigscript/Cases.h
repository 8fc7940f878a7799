// Cases.h — the measurements one child process makes: each case opens one file in one editor in
// a process of its own, so that the peak memory it reports is its own, and prints its figures.
#pragma once
#include <QWidget>

#include <string>

class ScriptEditField;

namespace bigscript {

/// The editor's main window through the application's own open path.
int RunEditorCase(const std::string& path);
/// The same for a file of one long line: window shown, a typed key, peak memory.
int RunOneLineCase(const std::string& path);
/// The same for a file of one line that is one long segment (a comment, a run of Japanese without
/// blanks): a click near its end.
int RunLongSegmentCase(const std::string& path);
/// The editor's main window once the file is highlighted, with find and replace in place of keys.
int RunFindCase(const std::string& path);
/// QPlainTextEdit with a trivial QSyntaxHighlighter, on the same file with the same keys.
int RunPlainTextCase(const std::string& path);

/// What the shared key sequences need of an editor under test.
class KeyedEditor {
public:
    virtual ~KeyedEditor() = default;
    /// The widget the key events go to.
    [[nodiscard]] virtual QWidget& KeyTarget() = 0;
    [[nodiscard]] virtual int Lines() = 0;
    /// Puts the caret a few characters into line `line` and scrolls it into view.
    virtual void PlaceCaret(int line) = 0;
    /// The keys that take the caret to the document's start and end.
    [[nodiscard]] virtual Qt::Key DocumentStartKey() const = 0;
    [[nodiscard]] virtual Qt::Key DocumentEndKey() const = 0;
};

/// Return and Backspace at the end, letters at places all over the document, and a jump from the
/// start to the end followed by a letter; reports each figure.
void RunKeys(KeyedEditor& editor);

/// Find Next of a term the script does not hold, then Replace All of WAIT(200) by WAIT(201), both
/// from the find window's buttons, on the field that has the focus; reports each figure.
void RunFindAndReplace(ScriptEditField& field);

} // namespace bigscript
