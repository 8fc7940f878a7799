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
#include "windows/FindWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace bigscript {

namespace {

constexpr auto kOpenLimit = std::chrono::minutes(5);
constexpr auto kHighlightLimit = std::chrono::minutes(10);
constexpr auto kOneLineHighlightLimit = std::chrono::seconds(60);
constexpr int kOneLineLetters = 3;
/// A place of the one-line file whose caret move and letters take longer than this is not waited
/// for: the case reports the limit it hit and ends there.
constexpr auto kOneLinePlaceLimit = std::chrono::seconds(120);
constexpr int kRepaints = 9;
constexpr int kClicks = 3;

/// The field's line table and a line's highlight flag are the field's own; the benchmark reads
/// them, through members named from derived classes, to know when a paint shows colours.
struct FieldView : ScriptEditField {
    static std::shared_ptr<LineManager> Lines(ScriptEditField& field) {
        return (field.*(&FieldView::lines))();
    }
    static int RowHeight(ScriptEditField& field) { return (field.*(&FieldView::TextHeight))(); }
    /// Scrolls the field so that `offset` shows, as moving the caret there with a key does.
    static void Reveal(ScriptEditField& field, int offset) {
        (field.*static_cast<void (ScriptEditField::*)(int)>(&FieldView::ViewToCharPos))(offset);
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

/// Ends the process with a figure saying which limit was hit, unless disarmed in time: a key that
/// takes minutes cannot be interrupted on the thread that handles it.
class Watchdog {
public:
    Watchdog(std::string figure, std::chrono::seconds limit)
        : mThread([this, figure = std::move(figure), limit] {
              std::unique_lock lock(mMutex);
              if (mDisarmed.wait_for(lock, limit, [this] { return mDone; })) return;
              Report(figure, static_cast<double>(limit.count()));
              Report("rss_mb", PeakRssMb());
              std::_Exit(0);
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mMutex);
            mDone = true;
        }
        mDisarmed.notify_one();
        mThread.join();
    }
    Watchdog(const Watchdog&) = delete; // owns a running thread
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mDisarmed;
    bool mDone = false;
    std::thread mThread;
};

/// The caret put at `offset` of the one line and shown there, then letters typed: the p50 of the
/// letters, reported as `figure`. The caret's move and its paint are not counted.
void LettersAt(ScriptEditField& field, int offset, const std::string& figure) {
    const Watchdog limit(figure + "_capped_s", kOneLinePlaceLimit);
    field.setSelStart(offset);
    FieldView::Reveal(field, offset);
    Settle(20);
    std::vector<double> keys;
    for (int k = 0; k < kOneLineLetters; ++k) {
        keys.push_back(TimedKey(field, Qt::Key_E));
        Settle(20);
    }
    Report(figure, Percentile(keys, 50));
}

/// The caret put far along the one line, timed from the move to the end of the repaint that shows
/// it there, reported as `figure`: at the line's end by Ctrl+Right from its start, a key, or at
/// `offset` as Find Next puts it there (select, then scroll to it). A letter typed at the start
/// first, as its figures are counted, makes every width past it unknown.
void CaretPlaced(ScriptEditField& field, int offset, bool byKey, const std::string& figure) {
    const Watchdog limit(figure + "_capped_s", kOneLinePlaceLimit);
    field.setSelStart(0);
    FieldView::Reveal(field, 0);
    TimedKey(field, Qt::Key_E);
    Settle(20);
    double ms = 0;
    if (byKey) {
        ms = TimedKey(field, Qt::Key_Right, Qt::ControlModifier);
    } else {
        const auto start = Clock::now();
        field.setSelStart(offset);
        FieldView::Reveal(field, offset);
        QCoreApplication::sendPostedEvents();
        ms = Ms(Clock::now() - start);
    }
    Settle(20);
    Report(figure, ms);
}

/// The whole field painted again with the view at the line's start, p50, reported as
/// `repaint_ms`: every paint walks what the line's segments hold for the whole line.
void FullRepaints(ScriptEditField& field) {
    const Watchdog limit("repaint_ms_capped_s", kOneLinePlaceLimit);
    field.setSelStart(0);
    FieldView::Reveal(field, 0);
    Settle(20);
    std::vector<double> paints;
    for (int k = 0; k < kRepaints; ++k) {
        const auto start = Clock::now();
        field.InvalidateAllLines();
        field.Redraw(false);
        QCoreApplication::sendPostedEvents();
        paints.push_back(Ms(Clock::now() - start));
    }
    Report("repaint_ms", Percentile(paints, 50));
}

/// Find Next from the find window's command after a Replace inside the line, timed from the
/// command to the end of the repaint, p50, reported as `find_after_replace_ms`. The occurrence is
/// replaced by itself, so every round finds the same line.
void FindNextAfterReplace(ScriptEditField& field) {
    const Watchdog limit("find_after_replace_ms_capped_s", kOneLinePlaceLimit);
    field.setSelStart(0);
    FieldView::Reveal(field, 0);
    FindWindow* window = FindWindow::Instance();
    window->Show();
    window->txtToFind()->setText(U"WAIT(");
    window->txtToReplace()->setText(U"WAIT(");
    Settle(20);
    std::vector<double> finds;
    (void)FindWindow::findNext();
    for (int k = 0; k < kRepaints; ++k) {
        FindWindow::replace();
        QCoreApplication::sendPostedEvents();
        const auto start = Clock::now();
        (void)FindWindow::findNext();
        QCoreApplication::sendPostedEvents();
        finds.push_back(Ms(Clock::now() - start));
    }
    Report("find_after_replace_ms", Percentile(finds, 50));
}

/// A click near the end of the one line with the view at that end, timed from the press to the
/// end of the repaint that shows the caret there, p50, reported as `click_end_ms`.
void ClicksAtTheEnd(ScriptEditField& field) {
    const Watchdog limit("click_end_ms_capped_s", kOneLinePlaceLimit);
    const int end = field.TextLength();
    field.setSelStart(end);
    FieldView::Reveal(field, end);
    Settle(50);
    const int target = end - 3;
    int x = 0;
    int y = 0;
    field.XYAtCharPos(target, x, y);
    const QPoint point(x, y - FieldView::RowHeight(field) / 2);
    std::vector<double> clicks;
    for (int k = 0; k < kClicks; ++k) {
        field.setSelStart(0);
        FieldView::Reveal(field, end);
        Settle(20);
        const auto start = Clock::now();
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, point);
        QCoreApplication::sendPostedEvents();
        clicks.push_back(Ms(Clock::now() - start));
        if (std::abs(field.SelStart() - target) > 1) {
            std::fprintf(stderr, "the click put the caret at %d, not at %d\n", field.SelStart(), target);
            std::exit(1);
        }
        Settle(QApplication::doubleClickInterval() + 20); // no double click
    }
    Report("click_end_ms", Percentile(clicks, 50));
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

enum class Measure { Keys, OneLineKeys, FindAndReplace, SegmentClicks };

int RunEditor(const std::string& path, Measure measure) {
    const bool oneLine = measure == Measure::OneLineKeys || measure == Measure::SegmentClicks;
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
        if (measure == Measure::SegmentClicks) {
            ClicksAtTheEnd(field);
        } else if (oneLine) {
            FullRepaints(field);
            FindNextAfterReplace(field);
            window->activateWindow();
            field.setFocus();
            // Each letter colours the whole line again wherever it is typed; what may differ between
            // the places is what the paint and the caret measure.
            LettersAt(field, 0, "key_start_ms");
            CaretPlaced(field, field.TextLength() / 2, false, "caret_middle_ms");
            LettersAt(field, field.TextLength() / 2, "key_middle_ms");
            CaretPlaced(field, field.TextLength(), true, "caret_end_ms");
            LettersAt(field, field.TextLength(), "key_end_ms");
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

int RunLongSegmentCase(const std::string& path) {
    return RunEditor(path, Measure::SegmentClicks);
}

int RunFindCase(const std::string& path) {
    return RunEditor(path, Measure::FindAndReplace);
}

} // namespace bigscript
