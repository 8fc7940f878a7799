// KeyToScreen.cpp — key-to-screen latency of the real program: real key events through the X
// server's test extension, then the window's pixels read back from the X server until they stop
// changing. Prints p50 and p99 for a letter, Return and Backspace, after idling and while typing
// continuously. Run by bench/key_to_screen.sh, which starts the editor under Xvfb.
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The one call of the X test extension this program needs (libXtst), declared here because the
// extension's development headers are not part of the build's dependencies.
extern "C" int XTestFakeKeyEvent(Display* display, unsigned int keycode, int isPress, unsigned long delay);

namespace {

using Clock = std::chrono::steady_clock;

struct WatchedArea {
    Window window = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

std::size_t Snapshot(Display* display, const WatchedArea& r) {
    XImage* image = XGetImage(display, r.window, r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(r.h);
    const std::size_t hash = std::hash<std::string_view>{}(std::string_view(image->data, bytes));
    XDestroyImage(image);
    return hash;
}

/// Sends one key and watches the region for `windowMs`; milliseconds from the key until the last
/// change seen (the final state), 0 when nothing changed.
double Measure(Display* display, const WatchedArea& r, KeyCode key, int windowMs) {
    const std::size_t before = Snapshot(display, r);
    const auto sent = Clock::now();
    XTestFakeKeyEvent(display, key, 1, 0);
    XTestFakeKeyEvent(display, key, 0, 0);
    XFlush(display);
    std::size_t last = before;
    auto lastChange = sent;
    bool changed = false;
    while (Clock::now() - sent < std::chrono::milliseconds(windowMs)) {
        const std::size_t now = Snapshot(display, r);
        if (now != last) {
            last = now;
            lastChange = Clock::now();
            changed = true;
        }
    }
    return changed ? std::chrono::duration<double, std::milli>(lastChange - sent).count() : 0.0;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(index, v.size() - 1)];
}

void Report(const char* label, const char* key, const char* mode, const std::vector<double>& ms) {
    std::printf("%-8s %-9s %-10s n=%3zu  p50 %6.1f ms  p99 %6.1f ms\n", label, key, mode, ms.size(),
                Percentile(ms, 0.5), Percentile(ms, 0.99));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: KeyToScreen WINDOW-ID LABEL [IDLE-SAMPLES] [TYPING-SAMPLES]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "KeyToScreen: no X display\n");
        return 1;
    }
    WatchedArea r;
    r.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const char* label = argv[2];
    const int idleSamples = argc > 3 ? std::atoi(argv[3]) : 15;
    const int typingSamples = argc > 4 ? std::atoi(argv[4]) : 40;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, r.window, &attributes)) return 1;
    // The field's top rows, where the keys are typed (the caret stays at the document's start):
    // below the menu bar, toolbar and position bar. A small area keeps each read of the X
    // server's pixels short, so the time of a change is seen to within about a millisecond.
    r.x = 0;
    r.y = 92;
    r.w = attributes.width - 18;
    r.h = 48;

    const KeyCode letter = XKeysymToKeycode(display, XK_q);
    const KeyCode ret = XKeysymToKeycode(display, XK_Return);
    const KeyCode back = XKeysymToKeycode(display, XK_BackSpace);

    // After idling: the highlighter has finished and nothing is pending. The caret's blink
    // restarts with every key, so a window shorter than its 500 ms sees no blink.
    std::vector<double> idleLetter, idleReturn, idleBack;
    for (int i = 0; i < idleSamples; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        idleLetter.push_back(Measure(display, r, letter, 300));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        idleBack.push_back(Measure(display, r, back, 300));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        idleReturn.push_back(Measure(display, r, ret, 300));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        idleBack.push_back(Measure(display, r, back, 300));
    }
    // Continuous typing: a key every 50 ms (20 keys a second), each watched until the next.
    std::vector<double> typeLetter, typeReturn, typeBack;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    for (int i = 0; i < typingSamples; ++i) {
        typeLetter.push_back(Measure(display, r, letter, 50));
        typeBack.push_back(Measure(display, r, back, 50));
        typeReturn.push_back(Measure(display, r, ret, 50));
        typeBack.push_back(Measure(display, r, back, 50));
    }
    Report(label, "letter", "idle", idleLetter);
    Report(label, "Return", "idle", idleReturn);
    Report(label, "Backspace", "idle", idleBack);
    Report(label, "letter", "typing", typeLetter);
    Report(label, "Return", "typing", typeReturn);
    Report(label, "Backspace", "typing", typeBack);
    XCloseDisplay(display);
    return 0;
}
