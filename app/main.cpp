// main.cpp — the editor's entry point.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Untitled000");
    window.resize(800, 600);
    window.menuBar()->addMenu("File")->addAction("Quit", QKeySequence::Quit, &app, &QApplication::quit);
    window.show();
    return QApplication::exec();
}
