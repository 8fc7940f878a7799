// Locate.cpp — finds a picture on a screenshot, so that end-to-end tests can click a button that
// shows it: prints the centre of the first place where every opaque pixel of the picture matches.
#include <cstdio>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kl_locate SCREEN.png PICTURE.png\n");
        return 2;
    }
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (screen.isNull() || picture.isNull()) {
        std::fprintf(stderr, "kl_locate: cannot read the images\n");
        return 2;
    }
    // Only opaque pixels are compared: the others are blended with whatever lies behind them.
    std::vector<std::pair<QPoint, QRgb>> opaque;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                opaque.emplace_back(QPoint(x, y), picture.pixel(x, y) | 0xFF000000);
    if (opaque.empty()) return 1;
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            bool same = true;
            for (const auto& [at, colour] : opaque)
                if ((screen.pixel(x + at.x(), y + at.y()) | 0xFF000000) != colour) {
                    same = false;
                    break;
                }
            if (same) {
                std::printf("%d %d\n", x + picture.width() / 2, y + picture.height() / 2);
                return 0;
            }
        }
    return 1;
}
