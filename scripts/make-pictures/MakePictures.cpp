// MakePictures.cpp — draws the editor's pictures into a folder (normally resources/): the gutter
// markers as image and mask side by side, the line icon with its separate mask, the position
// bar's background and the toolbar icons. Drawn with anti-aliasing on a transparent canvas, then
// split into straight colours and a grey mask, so that edges stay smooth on any gutter colour.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Colours shared by several markers and icons; one-off shades stay inline where they are drawn.
const QColor kInk(0x4A, 0x55, 0x68);    // strokes of markers and icons
const QColor kAccent(0x2F, 0x6F, 0xD6); // bookmark, folded block
const QColor kWarm(0xE0, 0x7A, 0x2E);   // line icon
const QColor kPaper(0xFF, 0xFF, 0xFF);

using Draw = std::function<void(QPainter&)>;

// Premultiplied ARGB on a transparent fill, so anti-aliased edges land as partial alpha that
// Colours and Mask later separate.
QImage Canvas(int w, int h, const Draw& draw) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

/// The colours without their coverage (white where nothing was drawn), opaque.
QImage Colours(const QImage& drawn) {
    // Converting to straight ARGB divides the coverage out: an edge pixel half covered by kInk is
    // stored premultiplied at about half its channel values and comes back near the full ink
    // colour, with alpha near 128.
    const QImage straight = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb c = straight.pixel(x, y);
            // Fully transparent pixels have no colour to recover, so they become white.
            out.setPixel(x, y, qAlpha(c) == 0 ? qRgb(255, 255, 255) : qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

/// Coverage as grey: black opaque, white transparent.
QImage Mask(const QImage& drawn) {
    QImage out(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // Coverage inverted into grey: alpha 255 gives 0 (black), alpha 0 gives 255 (white),
            // alpha 128 gives 127; premultiplying leaves alpha unchanged, so reading the
            // premultiplied pixel is enough.
            const int grey = 255 - qAlpha(drawn.pixel(x, y));
            out.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return out;
}

/// Image in the left half, its mask in the right half.
QImage SideBySide(const QImage& drawn) {
    // Twice as wide, and the two halves together paint every pixel, so the uninitialised image
    // needs no fill first.
    QImage out(drawn.width() * 2, drawn.height(), QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(0, 0, Colours(drawn));
    p.drawImage(drawn.width(), 0, Mask(drawn));
    return out;
}

// Each file reports one line and the caller carries on after a failure, so a run lists every file
// that was not written.
bool Save(const QDir& dir, const char* name, const QImage& image, const char* format) {
    const bool ok = image.save(dir.filePath(QString::fromLatin1(name)), format);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", name, image.width(), image.height());
    return ok;
}

// Round caps and joins keep stroke ends from showing hard corners at these small sizes.
QPen Stroke(const QColor& c, double width) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Gutter markers: 9 x 9, drawn about the pixel centres so that 1-pixel lines stay crisp.
void FoldBox(QPainter& p, bool folded) {
    // The box spans 0.5 to 8.5 so its 1-pixel outline falls on pixel centres of the 9 x 9 canvas;
    // the folded variant grows it by half a pixel to fill the whole cell and draws a plus where
    // the open one draws only a minus.
    const QRectF box(0.5, 0.5, 8, 8);
    if (folded) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
        p.setPen(QPen(kPaper, 1.2));
        p.drawLine(QPointF(2.5, 4.5), QPointF(6.5, 4.5));
        p.drawLine(QPointF(4.5, 2.5), QPointF(4.5, 6.5));
    } else {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRoundedRect(box, 1.8, 1.8);
        p.drawLine(QPointF(2.5, 4.5), QPointF(6.5, 4.5));
    }
}

// A stroke down the middle column that curves into a right turn along row 7, ending near the right
// edge.
void BlockEnd(QPainter& p) {
    p.setPen(Stroke(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath corner;
    corner.moveTo(4.5, 0.5);
    corner.lineTo(4.5, 5.0);
    corner.quadTo(4.5, 7.5, 7.0, 7.5);
    corner.lineTo(8.3, 7.5);
    p.drawPath(corner);
}

// A 10 x 10 ribbon with rounded top corners, whose bottom runs from both lower corners up to a
// notch at (5, 7.3).
void Bookmark(QPainter& p) {
    QPainterPath ribbon;
    ribbon.moveTo(1.5, 1);
    ribbon.quadTo(1.5, 0, 2.5, 0);
    ribbon.lineTo(7.5, 0);
    ribbon.quadTo(8.5, 0, 8.5, 1);
    ribbon.lineTo(8.5, 10);
    ribbon.lineTo(5, 7.3);
    ribbon.lineTo(1.5, 10);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(ribbon);
}

// A 17 x 9 pill with three dots 4 pixels apart, the middle one at 8.5, the centre of the 17-pixel
// width.
void FoldedTrail(QPainter& p) {
    p.setPen(QPen(QColor(0xA3, 0xAB, 0xB9), 1));
    p.setBrush(QColor(0xE6, 0xEA, 0xF1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 16, 8), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (double x : {4.5, 8.5, 12.5}) p.drawEllipse(QPointF(x, 4.5), 1.1, 1.1);
}

// The gradient centre sits left of and above the middle of the 12 x 12 circle, so the highlight
// falls to the upper left.
void Knob(QPainter& p) {
    QRadialGradient shade(QPointF(4.5, 4), 7);
    shade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    shade.setColorAt(1, QColor(0xC9, 0xCF, 0xD9));
    p.setPen(QPen(QColor(0x8A, 0x94, 0xA6), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
}

// A right-pointing arrow in 12 x 12, outlined in a darker shade of its own fill.
void LineIcon(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(1, 3.5);
    arrow.lineTo(6, 3.5);
    arrow.lineTo(6, 0.8);
    arrow.lineTo(11.2, 6);
    arrow.lineTo(6, 11.2);
    arrow.lineTo(6, 8.5);
    arrow.lineTo(1, 8.5);
    arrow.closeSubpath();
    p.setPen(QPen(kWarm.darker(120), 1));
    p.setBrush(kWarm);
    p.drawPath(arrow);
}

// An opaque 4 x 20 strip that needs no mask: a vertical gradient with a lighter top row and a
// darker bottom row as its edges; fillRect covers every pixel, so the RGB32 image needs no
// clearing.
QImage PlasticBack() {
    QImage out(4, 20, QImage::Format_RGB32);
    QPainter p(&out);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0xFB, 0xFC, 0xFD));
    g.setColorAt(1, QColor(0xE5, 0xE8, 0xED));
    p.fillRect(out.rect(), g);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(0, 0, 3, 0);
    p.setPen(QColor(0xC4, 0xCA, 0xD3));
    p.drawLine(0, 19, 3, 19);
    return out;
}

// Toolbar icons: 24 x 24 with alpha, strokes of 1.6 px on a 20 px live area.
void Floppy(QPainter& p) {
    // The body's top-right corner is cut from (16.5, 4) to (20, 7.5); the shutter and label are
    // drawn over it afterwards.
    QPainterPath body;
    body.moveTo(4, 5);
    body.quadTo(4, 4, 5, 4);
    body.lineTo(16.5, 4);
    body.lineTo(20, 7.5);
    body.lineTo(20, 19);
    body.quadTo(20, 20, 19, 20);
    body.lineTo(5, 20);
    body.quadTo(4, 20, 4, 19);
    body.closeSubpath();
    p.setPen(Stroke(kInk, 1.6));
    p.setBrush(QColor(0xE8, 0xEF, 0xFB));
    p.drawPath(body);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(7.5, 4.8, 8, 4.6), 0.8, 0.8);
    p.setPen(Stroke(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(7, 13, 10, 7), 1, 1);
}

void CurvedArrow(QPainter& p, bool redo) {
    if (redo) {
        // Redo mirrors undo about the vertical centre: translating by 24 and scaling x by -1 maps
        // x to 24 - x, so the arrowhead tip at x = 5 lands at x = 19.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(Stroke(kInk, 1.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    // A straight shaft that bends down and back into a lower run, with an open arrowhead at its
    // left end.
    curve.moveTo(6, 10);
    curve.lineTo(14, 10);
    curve.cubicTo(18.5, 10, 20, 13, 20, 15);
    curve.cubicTo(20, 17.5, 18, 20, 14, 20);
    curve.lineTo(10, 20);
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(9.5, 5.5);
    head.lineTo(5, 10);
    head.lineTo(9.5, 14.5);
    p.drawPath(head);
}

void Scissors(QPainter& p) {
    // Blades first, then the handles with a paper fill over the blade ends, then the pivot dot on
    // top.
    p.setPen(Stroke(kInk, 1.7));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(7.5, 3.5), QPointF(15.5, 15));
    p.drawLine(QPointF(16.5, 3.5), QPointF(8.5, 15));
    p.setBrush(kPaper);
    p.setPen(Stroke(kAccent, 1.8));
    p.drawEllipse(QPointF(7, 17.5), 3, 3);
    p.drawEllipse(QPointF(17, 17.5), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 10.6), 1, 1);
}

void Page(QPainter& p, QRectF r) {
    p.setPen(Stroke(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Stroke(QColor(0x9A, 0xA6, 0xB8), 1.3));
    // Text lines every 3 pixels, starting 4 below the top and stopping 2 short of the bottom: for
    // the page (4, 3, 11, 14), bottom 17, they fall at y = 7, 10 and 13.
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Copies(QPainter& p) {
    // The back page is drawn first so the front page's paper fill hides the overlap.
    Page(p, QRectF(4, 3, 11, 14));
    Page(p, QRectF(9, 8, 11, 13));
}

void Clipboard(QPainter& p) {
    p.setPen(Stroke(kInk, 1.6));
    p.setBrush(QColor(0xF3, 0xE3, 0xC8));
    p.drawRoundedRect(QRectF(4.5, 5, 15, 16), 2, 2);
    p.setBrush(kPaper);
    p.setPen(Stroke(kInk, 1.4));
    p.drawRoundedRect(QRectF(7.5, 8.5, 9, 10), 1, 1);
    p.setBrush(QColor(0xB8, 0xC2, 0xD2));
    // The clip comes last so it overlaps the board's top edge.
    p.drawRoundedRect(QRectF(8.5, 3, 7, 4), 1.5, 1.5);
}

void Magnifier(QPainter& p) {
    p.setPen(Stroke(kInk, 2.2));
    // The handle goes down before the lens, whose mostly opaque fill covers its inner end; drawArc
    // angles are in sixteenths of a degree, here a 70-degree highlight starting at 100 degrees.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    p.setPen(Stroke(kInk, 1.8));
    p.setBrush(QColor(0xE8, 0xEF, 0xFB, 230));
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setPen(Stroke(QColor(0xFF, 0xFF, 0xFF), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6.5, 6.5, 7, 7), 100 * 16, 70 * 16);
}

// The toolbar icons' 24 x 24 canvas.
QImage Icon(const Draw& draw) {
    return Canvas(24, 24, draw);
}

/// Reads the written files back, applies each mask as the editor does and lays them out
/// enlarged on a light gutter colour, for a look at the result.
QImage Preview(const QDir& dir) {
    const auto read = [&](const char* name) {
        QImageReader reader(dir.filePath(QString::fromLatin1(name)));
        // Deciding by content lets the .pct files, which hold PNG data, be read despite their
        // names.
        reader.setDecideFormatFromContent(true);
        return reader.read().convertToFormat(QImage::Format_ARGB32);
    };
    const auto masked = [](const QImage& image, const QImage& mask) {
        QImage out = image.convertToFormat(QImage::Format_ARGB32);
        // The inverse of Mask: alpha becomes 255 minus the mask's grey, while the colour channels
        // are kept.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                out.setPixel(x, y,
                             (out.pixel(x, y) & 0x00FFFFFF) |
                                 (static_cast<QRgb>(255 - qGray(mask.pixel(x, y))) << 24));
        return out;
    };
    const auto halves = [&](const char* name) {
        const QImage both = read(name);
        // Each side-by-side file splits at half its width into image and mask.
        const int w = both.width() / 2;
        return masked(both.copy(0, 0, w, both.height()), both.copy(w, 0, w, both.height()));
    };
    const QImage pictures[] = {halves("blockStartMarker.bmp"),
                               halves("blockFoldedMarker.bmp"),
                               halves("blockEndMarker.bmp"),
                               halves("blockFoldedTrailMarker.bmp"),
                               halves("bookmarksimg.bmp"),
                               halves("knobImage.bmp"),
                               masked(read("markerdata.pct"), read("markermask.pct")),
                               read("plasticBack.bmp"),
                               read("SaveFileBtn.png"),
                               read("UndoBtn.png"),
                               read("RedoBtn.png"),
                               read("CutBtn.png"),
                               read("CopyBtn.png"),
                               read("PasteBtn.png"),
                               read("SearchBtn.png")};
    const int scale = 6;
    // One enlarged row at y = 8, six times size, and one actual-size row at y = 180; the tallest
    // picture, 24 pixels, scales to 144 and ends at 152, clear of the second row.
    QImage sheet(1900, 2 * 30 * scale, QImage::Format_RGB32);
    sheet.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter p(&sheet);
    int x = 8;
    for (const QImage& picture : pictures) {
        p.drawImage(QRect(x, 8, picture.width() * scale, picture.height() * scale), picture);
        p.drawImage(QPoint(x, 30 * scale), picture);
        // Each picture's slot is its enlarged width plus a 12-pixel gap, shared by both rows.
        x += picture.width() * scale + 12;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // One folder argument and an optional preview path; anything else prints the usage and exits
    // with 2.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make-pictures FOLDER [PREVIEW.png]\n");
        return 2;
    }
    // The folder is not created here; saving into a missing one fails and is reported as FAILED.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // With &= every later file is still written after a failure, and the exit status is 1 if any
    // save failed.
    bool ok = true;
    ok &= Save(dir, "blockStartMarker.bmp", SideBySide(Canvas(9, 9, [](QPainter& p) { FoldBox(p, false); })),
               "BMP");
    ok &= Save(dir, "blockFoldedMarker.bmp", SideBySide(Canvas(9, 9, [](QPainter& p) { FoldBox(p, true); })),
               "BMP");
    ok &= Save(dir, "blockEndMarker.bmp", SideBySide(Canvas(9, 9, BlockEnd)), "BMP");
    ok &= Save(dir, "blockFoldedTrailMarker.bmp", SideBySide(Canvas(17, 9, FoldedTrail)), "BMP");
    ok &= Save(dir, "bookmarksimg.bmp", SideBySide(Canvas(10, 10, Bookmark)), "BMP");
    ok &= Save(dir, "knobImage.bmp", SideBySide(Canvas(12, 12, Knob)), "BMP");
    ok &= Save(dir, "plasticBack.bmp", PlasticBack(), "BMP");
    // PICT has no reader on this platform; the pictures open by their content, which is PNG.
    const QImage icon = Canvas(12, 12, LineIcon);
    ok &= Save(dir, "markerdata.pct", Colours(icon), "PNG");
    ok &= Save(dir, "markermask.pct", Mask(icon), "PNG");
    ok &= Save(dir, "SaveFileBtn.png", Icon(Floppy), "PNG");
    ok &= Save(dir, "UndoBtn.png", Icon([](QPainter& p) { CurvedArrow(p, false); }), "PNG");
    ok &= Save(dir, "RedoBtn.png", Icon([](QPainter& p) { CurvedArrow(p, true); }), "PNG");
    ok &= Save(dir, "CutBtn.png", Icon(Scissors), "PNG");
    ok &= Save(dir, "CopyBtn.png", Icon(Copies), "PNG");
    ok &= Save(dir, "PasteBtn.png", Icon(Clipboard), "PNG");
    ok &= Save(dir, "SearchBtn.png", Icon(Magnifier), "PNG");
    // The preview reads back the files just written, so it shows what was actually saved.
    if (argc == 3) ok &= Preview(dir).save(QString::fromLocal8Bit(argv[2]), "PNG");
    return ok ? 0 : 1;
}
