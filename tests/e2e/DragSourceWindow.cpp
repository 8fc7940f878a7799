// DragSourceWindow.cpp — another program to drag text from: a small window titled "Drag Source" that
// shows a text and starts a drag of it, as plain text, when the button goes down on it and moves.
// Arguments: the window's left and top on the screen and the text. It prints the drop's action when
// a drag ends, and stays until it is ended: the target fetches the text after the drop.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QString text) : mText(std::move(text)) {
        setWindowTitle(QStringLiteral("Drag Source"));
        setFixedSize(240, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF, 0xF0, 0xC0));
        p.drawText(rect(), Qt::AlignCenter, mText);
    }
    void mousePressEvent(QMouseEvent* event) override { mPressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (mDragged || !(event->buttons() & Qt::LeftButton)) return;
        if ((event->position().toPoint() - mPressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        mDragged = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(mText);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("drag ended: %d\n", static_cast<int>(action));
        std::fflush(stdout);
    }

private:
    QString mText;
    QPoint mPressedAt;
    bool mDragged = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: kl_dragsource LEFT TOP TEXT\n");
        return 2;
    }
    DragSource window(QString::fromLocal8Bit(argv[3]));
    window.move(QString::fromLocal8Bit(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]).toInt());
    window.show();
    return QApplication::exec();
}
