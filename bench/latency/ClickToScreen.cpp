// ClickToScreen.cpp — click-to-screen time of the real program: one click through the X server's
// test extension, then an area of a window read back from the X server until its pixels have
// stopped changing. Prints the time to the first change (the repaint that answers the click) and
// to the last one before a quiet stretch. Run by bench/replace_all_to_screen.sh under Xvfb.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <thread>

// The two calls of the X test extension this program needs (libXtst), declared here because the
// extension's development headers are not part of the build's dependencies.
extern "C" int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress, unsigned long delay);

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::size_t Snapshot(Display* display, Window window, int x, int y, int w, int h) {
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h);
    const std::size_t hash = std::hash<std::string_view>{}(std::string_view(image->data, bytes));
    XDestroyImage(image);
    return hash;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: ClickToScreen WINDOW-ID AREA-X AREA-Y AREA-W AREA-H CLICK-X CLICK-Y "
                             "[QUIET-MS] [LIMIT-S]\n"
                             "  the area in the window's coordinates, the click on the screen's\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "ClickToScreen: no X display\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int ax = std::atoi(argv[2]);
    const int ay = std::atoi(argv[3]);
    const int aw = std::atoi(argv[4]);
    const int ah = std::atoi(argv[5]);
    const int cx = std::atoi(argv[6]);
    const int cy = std::atoi(argv[7]);
    const int quietMs = argc > 8 ? std::atoi(argv[8]) : 2000;
    const int limitS = argc > 9 ? std::atoi(argv[9]) : 1200;

    // The pointer goes to the button first and rests, so that the button's hover look is drawn
    // before the clock starts.
    XTestFakeMotionEvent(display, -1, cx, cy, 0);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::size_t last = Snapshot(display, window, ax, ay, aw, ah);

    const auto clicked = Clock::now();
    XTestFakeButtonEvent(display, 1, 1, 0);
    XTestFakeButtonEvent(display, 1, 0, 0);
    XFlush(display);
    double first = -1;
    double settled = -1;
    auto lastChange = Clock::now();
    while (MsSince(clicked) < limitS * 1000.0) {
        const std::size_t now = Snapshot(display, window, ax, ay, aw, ah);
        if (now != last) {
            last = now;
            lastChange = Clock::now();
            settled = MsSince(clicked);
            if (first < 0) first = settled;
        } else if (first >= 0 && MsSince(lastChange) >= quietMs) {
            break;
        }
    }
    XCloseDisplay(display);
    if (first < 0) {
        std::printf("no change within %d s\n", limitS);
        return 1;
    }
    std::printf("first change %.0f ms, last change %.0f ms (then %d ms without one)\n", first, settled,
                quietMs);
    return 0;
}
