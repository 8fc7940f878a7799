// WindowMenuItem.cpp — an entry's window, and bringing it forward.
#include "app/WindowMenuItem.h"

void WindowMenuItem::Constructor(Window* w) {
    mWnd = w;
}

bool WindowMenuItem::IsWindow(const Window* w) const {
    return w != nullptr && mWnd.data() == w;
}

bool WindowMenuItem::Event_Action() {
    if (mWnd) mWnd->Show();
    return false;
}
