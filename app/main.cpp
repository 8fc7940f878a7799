// main.cpp — the editor's entry point: the Qt application, the application object, the documents
// named on the command line, and the event loop, whose exit status is the program's.
#include "app/App.h"
#include "platform/Application.h"
#include "platform/QtString.h"

#include <QStringList>

#include <csignal>

namespace {

/// Hands every exception that reaches the Qt application to the application object's dialog.
class EditorApplication : public Application {
public:
    using Application::Application;

protected:
    bool UnhandledException(const RuntimeException& error) override {
        App* app = App::Instance();
        return app != nullptr ? app->UnhandledException(error) : Application::UnhandledException(error);
    }
};

} // namespace

int main(int argc, char** argv) {
    // A write past the process's file-size limit would otherwise end the program, and every
    // unsaved window with it; ignored, the write fails with EFBIG and the save reports it.
    std::signal(SIGXFSZ, SIG_IGN);
    EditorApplication qtApp(argc, argv);
    std::vector<FolderItemPtr> documents;
    const QStringList arguments = EditorApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (auto item = FolderItem::FromPath(FromQString(arguments[i]))) documents.push_back(std::move(item));
    int status = 0;
    {
        App app; // released before the Qt application goes
        status = app.Run(documents);
    }
    return status;
}
