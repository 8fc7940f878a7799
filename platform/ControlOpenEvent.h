// ControlOpenEvent.h — the Open event of the controls that Qt draws for us (pop-up menus,
// sliders, check boxes, text boxes, list boxes). Their window raises it once every control
// exists, in creation order together with the owner-drawn controls, and before its own Open.
#pragma once
#include <functional>

class ControlOpenEvent {
public:
    virtual ~ControlOpenEvent() = default;

    /// Raised once, when the window is first shown. An unset event does nothing.
    std::function<void()> Open;
};
