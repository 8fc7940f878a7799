// FindAndReplace.cpp — find and replace in a big script as a person does it: the find window's
// Next button with a term the script does not hold (the search runs to the end, wraps and runs
// again), then its Replace All button, timed from the click to the end of the repaint, with the
// longest stretch in which the window answered nothing.
#include "Cases.h"
#include "Probes.h"

#include "editfield/core/ScriptEditField.h"
#include "platform/Strings.h"
#include "windows/FindWindow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace bigscript {

namespace {

constexpr int kMisses = 5;

/// Clicks `button` and delivers what the click posted; returns the milliseconds taken.
double TimedClick(QWidget& button) {
    const auto start = Clock::now();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    return Ms(Clock::now() - start);
}

/// Types `text` over what the combo box holds, as a person replaces a term.
void TypeInto(ComboBox& box, const char* text) {
    box.lineEdit()->setFocus();
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
}

} // namespace

void RunFindAndReplace(ScriptEditField& field) {
    field.setSelStart(0);
    FindWindow* window = FindWindow::Instance();
    window->Show();
    window->activateWindow();
    Settle(50);
    if (ScriptEditField::CurrentFocusedField() != &field) {
        std::fprintf(stderr, "the find window would act on another field\n");
        std::exit(1);
    }

    TypeInto(*window->txtToFind(), "WAIT(9999)");
    std::vector<double> misses;
    for (int i = 0; i < kMisses; ++i) {
        misses.push_back(TimedClick(*window->btnNext()));
        Settle(5);
    }
    Report("find_miss_ms", Percentile(misses, 50));

    TypeInto(*window->txtToFind(), "WAIT(200)");
    TypeInto(*window->txtToReplace(), "WAIT(201)");
    Settle(20);
    Heartbeat beat;
    beat.Start();
    Settle(20);
    const double replaceAll = TimedClick(*window->btnReplaceAll());
    Settle(200);
    beat.Stop();
    Report("replace_all_ms", replaceAll);
    Report("replace_all_block_ms", beat.LongestMs());
    Report("replaced", std::atof(ToUtf8(window->results()->Text()).c_str()));
    SaveShot(*window, "find-replaced-all");
}

} // namespace bigscript
