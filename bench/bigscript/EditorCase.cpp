// EditorCase.cpp — the editor as a person meets it: the application object starts (installing the
// ZUTA definition and opening its first window), the file is handed over as a document, which reads
// and decodes it and opens it in a new main window, and the keys go to that window's field.
#include "Cases.h"
#include "Probes.h"

#include "app/App.h"
#include "app/EditWin.h"
#include "platform/Application.h"
#include "platform/SpecialFolder.h"
#include "text/LineManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace bigscript {

namespace {

constexpr auto kOpenLimit = std::chrono::minutes(5);
constexpr auto kHighlightLimit = std::chrono::minutes(10);
constexpr auto kOneLineHighlightLimit = std::chrono::seconds(60);
constexpr auto kOneLineKeysLimit = std::chrono::seconds(60);

/// The field's line table and a line's highlight flag are the field's own; the benchmark reads
/// them, through members named from derived classes, to know when a paint shows colours.
struct FieldView : ScriptEditField {
    static std::shared_ptr<LineManager> Lines(ScriptEditField& field) {
        return (field.*(&FieldView::lines))();
    }
};
struct LineView : TextLine {
    static bool Highlighted(const TextLine& line) { return line.*(&LineView::highlighted); }
};

/// Every line on screen coloured by the definition (an empty line has nothing to colour).
bool VisibleLinesHighlighted(ScriptEditField& field) {
    const auto table = FieldView::Lines(field);
    const int first = field.ScrollPosition();
    const int end = std::min(first + field.MaxVisibleLines(), table->Count());
    for (int i = first; i < end; ++i) {
        const auto line = table->getLine(i);
        if (line && line->length() > 0 && !LineView::Highlighted(*line)) return false;
    }
    return true;
}

bool AllLinesHighlighted(ScriptEditField& field) {
    const auto table = FieldView::Lines(field);
    for (int i = 0; i < table->Count(); ++i) {
        const auto line = table->getLine(i);
        if (line && line->length() > 0 && !LineView::Highlighted(*line)) return false;
    }
    return true;
}

EditWin* WindowTitled(const String& title) {
    for (int i = 0; i < Window::WindowCount(); ++i)
        if (auto* w = dynamic_cast<EditWin*>(Window::WindowAt(i)); w && w->Title() == title) return w;
    return nullptr;
}

class FieldKeys : public KeyedEditor {
public:
    explicit FieldKeys(ScriptEditField& field) : mField(field) {}
    QWidget& KeyTarget() override { return mField; }
    int Lines() override { return mField.LineCount(); }
    void PlaceCaret(int line) override {
        const auto text = FieldView::Lines(mField)->getLine(line);
        const int column = text ? std::min(3, text->length()) : 0;
        mField.setScrollPosition(std::max(0, line - 5));
        mField.setSelStart(mField.CharPosAtLineNum(line) + column);
    }
    Qt::Key DocumentStartKey() const override { return Qt::Key_Up; }
    Qt::Key DocumentEndKey() const override { return Qt::Key_Down; }

private:
    ScriptEditField& mField;
};

enum class Measure { Keys, OneLineKeys, FindAndReplace };

int RunEditor(const std::string& path, Measure measure) {
    const bool oneLine = measure == Measure::OneLineKeys;
    static int argc = 1;
    static char name[] = "kl_bigscript_bench";
    static char* argv[] = {name, nullptr};
    Application qtApp(argc, argv);
    // The definition is installed into settings of the run's own, never the user's.
    QTemporaryDir temp;
    const FolderItemPtr config = FolderItem::FromPath(ToUtf32(temp.path().toStdString()))->Child(U"config");
    config->CreateAsFolder();
    SpecialFolder::setPreferences(config);
    SpecialFolder::setResources(FolderItem::FromPath(ToUtf32(KL_RESOURCES_DIR)));

    const FolderItemPtr file = FolderItem::FromPath(ToUtf32(path));
    const String title = file->Name();
    int status = 0;
    {
        App app;
        if (!app.Event_Open()) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        Settle(300); // the first window's sample script, highlighted and painted

        const auto isOurField = [&title](QWidget& w) {
            auto* field = qobject_cast<ScriptEditField*>(&w);
            auto* window = field ? dynamic_cast<Window*>(field->window()) : nullptr;
            return window != nullptr && window->Title() == title;
        };
        const auto ready = [oneLine](QWidget& w) {
            auto& field = static_cast<ScriptEditField&>(w);
            return field.TextLength() > 0 && (oneLine || VisibleLinesHighlighted(field));
        };
        PaintWatch watch(isOurField, ready);
        Heartbeat beat;

        const auto start = Clock::now();
        app.Event_OpenDocument(file);
        const auto opened = Clock::now();
        beat.Start();
        Report("open_call_ms", Ms(opened - start));
        EditWin* window = WindowTitled(title);
        if (window == nullptr) {
            std::fprintf(stderr, "no window opened\n");
            return 1;
        }
        ScriptEditField& field = *window->TestField();
        bool completed = false;
        field.events.HighlightingComplete = [&completed, previous = field.events.HighlightingComplete] {
            if (previous) previous();
            completed = true;
        };

        while (!watch.SawReadyPaint() && Clock::now() - start < kOpenLimit) QCoreApplication::processEvents();
        if (watch.SawReadyPaint())
            Report(oneLine ? "shown_ms" : "open_ms", Ms(watch.ReadyPaintEnd() - start));
        SaveShot(*window, oneLine ? "oneline-opened" : "editor-opened");

        // A completion message may still be on its way from the window's earlier text, so the
        // lines themselves decide.
        const auto limit = oneLine ? kOneLineHighlightLimit : kHighlightLimit;
        Clock::time_point finished;
        bool highlighted = false;
        while (!highlighted && Clock::now() - opened < limit) {
            QCoreApplication::processEvents();
            if (!completed) continue;
            finished = Clock::now();
            completed = false;
            highlighted = AllLinesHighlighted(field);
        }
        beat.Stop();
        Report("lines", field.LineCount());
        if (highlighted) {
            const double seconds = Ms(finished - opened) / 1000.0;
            Report("highlight_lines_per_s", field.LineCount() / std::max(seconds, 1e-9));
            Report("block_ms", beat.LongestMs());
        }
        if (!oneLine) Report("rss_mb", PeakRssMb());

        window->activateWindow();
        field.setFocus();
        Settle(50);
        if (oneLine) {
            // A letter at the start of the line: the whole line is laid out and coloured again.
            std::vector<double> keys;
            const auto keysStart = Clock::now();
            while (keys.size() < 3 && Clock::now() - keysStart < kOneLineKeysLimit) {
                keys.push_back(TimedKey(field, Qt::Key_E));
                Settle(20);
            }
            Report("key_ms", Percentile(keys, 50));
            Report("rss_mb", PeakRssMb());
        } else if (measure == Measure::FindAndReplace) {
            RunFindAndReplace(field);
        } else {
            FieldKeys keys(field);
            RunKeys(keys);
        }
        SaveShot(*window, oneLine ? "oneline-typed" : "editor-typed");
        // Closing a window of this size costs time the figures do not need.
        std::fflush(stdout);
        temp.remove();
        std::_Exit(status);
    }
    return status;
}

} // namespace

int RunEditorCase(const std::string& path) {
    return RunEditor(path, Measure::Keys);
}

int RunOneLineCase(const std::string& path) {
    return RunEditor(path, Measure::OneLineKeys);
}

int RunFindCase(const std::string& path) {
    return RunEditor(path, Measure::FindAndReplace);
}

} // namespace bigscript
