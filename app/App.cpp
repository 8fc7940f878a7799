// App.cpp — start-up, the document windows and their Window-menu entries, opening files, and the
// error dialog.
#include "app/App.h"

#include "app/EditWin.h"
#include "app/MenuBar1.h"
#include "app/ResourceItems.h"
#include "app/SampleScript.h"
#include "app/WindowMenuItem.h"
#include "app/ZUTAModule.h"
#include "editfield/core/EditMenuItems.h"
#include "editfield/core/SuggestionPopup.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/GetOpenFolderItem.h"
#include "platform/IOException.h"
#include "platform/MessageDialog.h"
#include "platform/QtString.h"
#include "platform/Thread.h"
#include "windows/SuggestionWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

App* gApp = nullptr;

std::shared_ptr<MenuItem> ApplicationMenuItem(StringView name) {
    const auto bar = MenuBar::Current();
    return bar ? bar->FindItem(name) : nullptr;
}

/// Why `file` cannot be opened as a document, or nullopt when its bytes are in `bytes`.
/// `isFolder` is set for a folder, which is no document and no error either.
std::optional<String> ReadDocument(const FolderItem& file, std::string& bytes, bool& isFolder) {
    namespace fs = std::filesystem;
    isFolder = false;
    std::error_code error;
    const fs::path path(ToUtf8(file.NativePath()));
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return String(U"it does not exist");
    if (fs::is_directory(status)) {
        isFolder = true;
        return String(U"it is a folder");
    }
    // Reading a device or a pipe could block for ever or never end.
    if (!fs::is_regular_file(status)) return String(U"it is not a regular file");
    const auto size = fs::file_size(path, error);
    if (error) return FromQString(QString::fromStdString(error.message()));
    if (size > static_cast<std::uintmax_t>(App::kMaxDocumentBytes))
        return String(U"it is larger than 512 MB");
    try {
        bytes = file.ReadAllBytes();
    } catch (const IOException& e) {
        return e.Reason();
    }
    if (static_cast<std::int64_t>(bytes.size()) > App::kMaxDocumentBytes) {
        bytes.clear(); // it grew while it was read
        return String(U"it is larger than 512 MB");
    }
    return std::nullopt;
}

} // namespace

App::App() {
    gApp = this;
    const auto bar = MenuBar1::Instance();
    MenuBar::setCurrent(bar);
    bar->setHandlerChain([this] {
        std::vector<const MenuHandlers*> chain;
        if (const Window* front = Window::WindowAt(0)) chain = front->HandlerChain();
        chain.push_back(&mHandlers);
        return chain;
    });
    mHandlers.AddMenuHandler(U"FileNewWIndow", [this] { return _FileNewWIndow_Action(); });
    mHandlers.AddMenuHandler(U"FileClose", [this] { return _FileClose_Action(); });
    mHandlers.AddMenuHandler(U"FileOpenFile", [this] { return _FileOpenFile_Action(); });
    mHandlers.EnableMenuItems = [this] { Event_EnableMenuItems(); };

    EditMenuItems::setProvider([](const String& name) -> QAction* {
        const auto item = ApplicationMenuItem(name);
        return item ? item->qtAction() : nullptr;
    });
    EditMenuItems::setMenuRefresher([] { EnableMenuItems(); });
    EditMenuItems::setMenuPreparer([] {
        if (const auto bar = MenuBar::Current()) bar->EnableMenuItems();
    });
    InstallPictureItems();
    SuggestionPopup::setFactory(&SuggestionWindow::NewPopup);
    Event_EnableMenuItems(); // the hidden menus never show, not even before the first update
}

App::~App() {
    // Deleting one window may delete others' widgets with it, so the list is taken first.
    std::vector<QPointer<Window>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w)) windows.emplace_back(window);
    for (const QPointer<Window>& w : windows) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EditMenuItems::setProvider(nullptr);
    EditMenuItems::setMenuRefresher(nullptr);
    EditMenuItems::setMenuPreparer(nullptr);
    SuggestionPopup::setFactory(nullptr);
    if (const auto bar = MenuBar::Current()) bar->setHandlerChain(nullptr);
    MenuBar::setCurrent(nullptr);
    MenuBar1::Release();
    ReleaseSampleScript();
    ReleaseResourceItems();
    ZUTAModule::Release();
    gApp = nullptr;
}

App* App::Instance() noexcept {
    return gApp;
}

int App::Run(const std::vector<FolderItemPtr>& documents) {
    QTimer::singleShot(0, QCoreApplication::instance(), [this, documents] {
        if (!Event_Open()) {
            Application::Quit(1);
            return;
        }
        for (const FolderItemPtr& document : documents) Event_OpenDocument(document);
    });
    return QApplication::exec();
}

bool App::Event_Open() {
    ZUTAModule::InitResult result = ZUTAModule::InitResult::InitError;
    try {
        result = ZUTAModule::Init();
    } catch (const NilObjectException&) {
        // No settings or Resources folder at all: nothing could be written.
        result = ZUTAModule::InitResult::InitError;
    }
    if (result != ZUTAModule::InitResult::Installed) {
        Beep();
        MsgBox(ZUTAModule::InitErrorMessage(result));
        return false;
    }
    DoNewEditWin();
    return true;
}

void App::Event_EnableMenuItems() {
    if (const auto menu = ExtrasMenu()) menu->setVisible(false);
    if (const auto menu = MiscMenu()) menu->setVisible(false);
    if (const auto close = ApplicationMenuItem(U"FileClose")) close->setEnabled(Window::WindowCount() > 0);
}

void App::Event_OpenDocument(const FolderItemPtr& item) {
    if (!item || item->Directory()) return;
    DoOpenEditWin(item);
}

bool App::UnhandledException(const RuntimeException& error) {
    MessageDialog dialog;
    dialog.setMessage(U"Oops??");
    const String eol = U"\n";
    dialog.setExplanation(error.Message() + eol + eol + U"Please send this information to the developer." +
                          eol + Join(error.Stack(), eol));
    dialog.ActionButton()->setCaption(U"Quit");
    dialog.CancelButton()->setCaption(U"Continue");
    dialog.CancelButton()->setVisible(true);
    // A program that stops because of an error says so in its exit status.
    if (dialog.ShowModal() == dialog.ActionButton()) Application::Quit(1);
    return true;
}

bool App::_FileNewWIndow_Action() {
    DoNewEditWin();
    return true;
}

bool App::_FileClose_Action() {
    CloseThisWindow(Window::WindowAt(0));
    return false;
}

bool App::_FileOpenFile_Action() {
    DoOpenEditWin(nullptr);
    return false;
}

void App::CloseThisWindow(Window* w) {
    const auto menu = ApplicationMenuItem(U"WindowMenu");
    if (!menu || w == nullptr || WindowMenuIndex(*menu, w) < 0) return;
    if (!w->IsClosing()) {
        // Asked first: the window may keep itself open. One that closes comes back here from
        // its Close event, which finds it closing and takes the entry away.
        const QPointer<Window> window = w;
        w->Close();
        if (window && !window->IsClosing()) return;
    }
    if (const int i = WindowMenuIndex(*menu, w); i >= 0) menu->Remove(i);
}

EditWin* App::DoNewEditWin() {
    auto* w = new EditWin();
    w->Show();
    w->setTitle(U"Untitled" + Format(mWndID, U"000"));
    ++mWndID;
    AddWindowMenuItem(*w);
    EnableMenuItems();
    return w;
}

EditWin* App::DoOpenEditWin(FolderItemPtr f) {
    if (!f) f = GetOpenFolderItem(U"????");
    if (!f) return nullptr;
    std::string bytes;
    bool isFolder = false;
    // Looked at before the read: a write during the read then shows as a change at the next save.
    const std::optional<FileState> read = f->DiskState();
    if (const auto reason = ReadDocument(*f, bytes, isFolder)) {
        if (!isFolder) MsgBox(U"The document \"" + f->Name() + U"\" could not be opened: " + *reason + U".");
        return nullptr;
    }

    auto* w = new EditWin();
    w->Show();
    ScriptEditField* field = w->TestField();
    field->setText(U"");
    w->setTitle(f->Name());
    w->mOpenedFile = f;
    w->NoteFileOnDisk(*f, read);
    ++mWndID;
    AddWindowMenuItem(*w);
    try {
        field->LoadText([&bytes](GapBuffer& buffer) {
            ZUTAModule::LoadDocument(bytes, buffer);
            std::string().swap(bytes); // the file's bytes are not needed once they are text
        });
    } catch (const std::exception& error) {
        // The text is decoded into the window's field, so a decode that fails (out of memory on
        // a huge file) takes the half-filled window away rather than leave it looking opened.
        w->Close();
        const auto* ours = dynamic_cast<const RuntimeException*>(&error);
        MsgBox(U"The document \"" + f->Name() + U"\" could not be opened: " +
               (ours ? ours->Message() : ToUtf32(error.what())) + U".");
        return nullptr;
    }
    field->ClearDirtyLines();
    w->ButtonEnableDisableTimer()->setMode(Timer::kModeSingle);
    EnableMenuItems();
    return w;
}

int App::WindowMenuIndex(const MenuItem& menu, const Window* w) {
    // The count is read on every pass: the yield may let something else change the menu.
    for (int i = 0; i < menu.Count(); ++i) {
        Thread::YieldPoint();
        if (i >= menu.Count()) break;
        const auto entry = std::dynamic_pointer_cast<WindowMenuItem>(menu.Item(i));
        if (entry && entry->IsWindow(w)) return i;
    }
    return -1;
}

void App::AddWindowMenuItem(Window& w) {
    const auto menu = NonNil(ApplicationMenuItem(U"WindowMenu"));
    auto entry = std::make_shared<WindowMenuItem>();
    entry->Constructor(&w);
    entry->setText(w.Title());
    menu->Append(entry);
}

std::shared_ptr<MenuItem> MiscMenu() {
    return ApplicationMenuItem(U"MiscMenu");
}
std::shared_ptr<MenuItem> ExtrasMenu() {
    return ApplicationMenuItem(U"ExtrasMenu");
}
std::shared_ptr<MenuItem> EditSelectAll() {
    return ApplicationMenuItem(U"EditSelectAll");
}
std::shared_ptr<MenuItem> EditClear() {
    return ApplicationMenuItem(U"EditClear");
}
std::shared_ptr<MenuItem> EditPaste() {
    return ApplicationMenuItem(U"EditPaste");
}
std::shared_ptr<MenuItem> EditCopy() {
    return ApplicationMenuItem(U"EditCopy");
}
std::shared_ptr<MenuItem> EditCut() {
    return ApplicationMenuItem(U"EditCut");
}
