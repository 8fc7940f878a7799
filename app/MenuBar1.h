// MenuBar1.h — the program's one menu bar, shared by the application and every main window.
// Its item names are the keys by which handlers bind to commands, so they never change.
#pragma once
#include "platform/MenuBar.h"

#include <memory>

class MenuBar1 : public MenuBar {
public:
    /// The single instance, built by Constructor on the first call.
    [[nodiscard]] static std::shared_ptr<MenuBar1> Instance();
    /// Drops the instance, as the program's finalisation does (and tests between cases).
    static void Release();

    /// Builds the five menus in order: File, Edit with its Find submenu, Window, Extras, Misc.
    virtual void Constructor();
    virtual void Untitled0(); /// File
    virtual void Untitled1(); /// Edit and its Find submenu
    virtual void Untitled2(); /// Window, empty until windows open
    virtual void Untitled3(); /// Extras: the fold commands, hidden by the application
    virtual void Untitled4(); /// Misc: Select Next Placeholder, hidden by the application

protected:
    MenuBar1() = default; // items need the bar inside a shared_ptr; Instance makes it so
};
