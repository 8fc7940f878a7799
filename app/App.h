// App.h — the application object: installs the syntax definition when the program starts, makes
// every document window, opens script files into new windows, keeps the Window menu with one
// entry per window, and shows every exception that nothing else caught.
#pragma once
#include "platform/Exceptions.h"
#include "platform/FolderItem.h"
#include "platform/MenuHandlers.h"
#include "platform/MenuItem.h"
#include "platform/Window.h"

#include <memory>
#include <vector>

class EditWin;

class App {
public:
    /// Becomes the one application object: takes the menu bar, binds New and Open, and makes the
    /// menus ask the frontmost window's handlers before its own. Needs the QApplication.
    App();
    /// Closes what is left of the windows and releases the module-level objects, the menu bar
    /// among them, while the QApplication is still there.
    virtual ~App();
    App(const App&) = delete; // the one application object
    App& operator=(const App&) = delete;

    /// The application object, or nil outside its lifetime.
    [[nodiscard]] static App* Instance() noexcept;

    /// Raises Open and then OpenDocument for each of `documents` once the event loop runs, and
    /// runs it until the application quits. The exit status: non-zero after a failed start-up.
    int Run(const std::vector<FolderItemPtr>& documents);

    /// Document windows made so far; it only grows.
    int mWndID = 0;

    // ---- The framework's application events ---------------------------------------------------------
    /// Installs the definition and opens the first window. False when the installation failed:
    /// the user has been told, no window is open, and nothing else may run.
    virtual bool Event_Open();
    /// Keeps the Extras and Misc menus hidden, and Close enabled while a window is open.
    virtual void Event_EnableMenuItems();
    /// A document handed over on the command line: a folder opens nothing, a file opens in a new
    /// window.
    virtual void Event_OpenDocument(const FolderItemPtr& item);
    /// The error dialog "Oops??". Always True: the program goes on unless the user chose Quit.
    virtual bool UnhandledException(const RuntimeException& error);

    // ---- Menu handlers ------------------------------------------------------------------------------
    virtual bool _FileNewWIndow_Action();
    /// Closes the frontmost window as its close box does; False.
    virtual bool _FileClose_Action();
    virtual bool _FileOpenFile_Action();

    /// Closes `w` as its close box does and removes its Window-menu entry once it has closed; a
    /// window kept open (unsaved text, and the question answered Cancel) keeps its entry. A window
    /// without an entry (nil, or one the application did not make) is left alone.
    virtual void CloseThisWindow(Window* w);

    /// The application's own menu handlers, asked after the frontmost window's.
    [[nodiscard]] MenuHandlers& Handlers() noexcept { return mHandlers; }

    /// Files larger than this are refused rather than read whole into memory.
    static constexpr std::int64_t kMaxDocumentBytes = 512LL * 1024 * 1024;

protected:
    /// A new window with the sample script, titled "Untitled" and the counter.
    virtual EditWin* DoNewEditWin();
    /// `f`, or a file the user chooses when `f` is nil, in a new window titled with its name;
    /// nil when nothing was opened (cancelled, a folder, or a file that cannot be read, which
    /// the user is told about).
    virtual EditWin* DoOpenEditWin(FolderItemPtr f);

private:
    void AddWindowMenuItem(Window& w);
    /// The place of `w`'s entry in the Window menu `menu`, or -1.
    [[nodiscard]] static int WindowMenuIndex(const MenuItem& menu, const Window* w);

    MenuHandlers mHandlers;
};

/// The application's menu bar's items by name: nil when there is no application menu bar or no
/// such item.
[[nodiscard]] std::shared_ptr<MenuItem> MiscMenu();
[[nodiscard]] std::shared_ptr<MenuItem> ExtrasMenu();
[[nodiscard]] std::shared_ptr<MenuItem> EditSelectAll();
[[nodiscard]] std::shared_ptr<MenuItem> EditClear();
[[nodiscard]] std::shared_ptr<MenuItem> EditPaste();
[[nodiscard]] std::shared_ptr<MenuItem> EditCopy();
[[nodiscard]] std::shared_ptr<MenuItem> EditCut();
