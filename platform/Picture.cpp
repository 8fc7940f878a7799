// Picture.cpp — pixels, the picture's own Graphics, and the mask applied when the picture is
// drawn. The composite with the mask is kept until the picture or its mask is drawn into.
#include "platform/Picture.h"

#include "platform/QPainterGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <QImageReader>

Picture::Picture(int width, int height, int depth) : Picture(width, height, depth, 1.0) {}

// Negative sizes become 0, and a ratio that is not positive (NaN included) becomes 1. The buffer
// is the size times the ratio, rounded up: 101 × 50 at ratio 1.5 holds 152 × 75 pixels.
Picture::Picture(int width, int height, int depth, double ratio)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)), mDepth(depth) {
    if (!(ratio > 0)) ratio = 1.0;
    mImage = QImage(static_cast<int>(std::ceil(mWidth * ratio)), static_cast<int>(std::ceil(mHeight * ratio)),
                    QImage::Format_RGB32);
    mImage.setDevicePixelRatio(ratio);
    mImage.fill(Qt::white);
}

// Images with alpha are kept premultiplied and others as opaque RGB32; the ratio is set to 1, so
// Width and Height equal the pixel size.
Picture::Picture(const QImage& image)
    : mImage(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32)),
      mWidth(mImage.width()), mHeight(mImage.height()) {
    mImage.setDevicePixelRatio(1.0);
}

Picture::~Picture() {
    // Someone may still hold the Graphics; it must not paint into freed pixels.
    if (mGraphics) mGraphics->Detach();
}

std::shared_ptr<Picture> Picture::Open(const String& path) {
    QImageReader reader(QString::fromStdString(ToUtf8(path)));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return nullptr;
    return std::make_shared<Picture>(image);
}

std::shared_ptr<Graphics> Picture::Graphics() {
    if (!mGraphics) {
        // The painter draws into mImage itself and counts each draw in mChanges, which is how
        // Composed learns that its composite is stale.
        mGraphics = std::make_shared<QPainterGraphics>(&mImage);
        mGraphics->setChangeCounter(&mChanges);
    }
    return mGraphics;
}

std::shared_ptr<Picture> Picture::Mask(bool create) {
    // An existing mask is returned whatever `create` says; with no mask and `create` false, the
    // result is nil.
    if (mMask || !create) return mMask;
    auto mask = std::make_shared<Picture>(Width(), Height(), mDepth, Ratio());
    if (HasAlphaChannel()) {
        for (int y = 0; y < mImage.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(mask->mImage.scanLine(y));
            for (int x = 0; x < mImage.width(); ++x) {
                // Alpha maps to grey inversely: alpha 255 gives black 0 (opaque), alpha 0 gives
                // white 255.
                const int grey = 255 - qAlpha(from[x]);
                to[x] = qRgb(grey, grey, grey);
            }
        }
    } else {
        mask->mImage.fill(Qt::black);
    }
    mMask = std::move(mask);
    return mMask;
}

bool Picture::ShiftRows(int dy) {
    // Example: dy 3 at ratio 1.5 is 4.5 pixels and is refused, while dy 2 is 3 pixels and moves.
    const double pixels = dy * Ratio();
    const long d = std::lround(pixels);
    const int rows = mImage.height();
    // Refused as well when the shift is the whole height or more, since no rows would be left to
    // move.
    if (d == 0 || static_cast<double>(d) != pixels || std::labs(d) >= rows) return false;
    const qsizetype line = mImage.bytesPerLine();
    uchar* bits = mImage.bits(); // the painter draws into these very pixels
    // The bytes of the rows that stay on the picture; memmove is used because source and
    // destination overlap.
    const qsizetype kept = (rows - std::labs(d)) * line;
    if (d > 0)
        std::memmove(bits + d * line, bits, static_cast<std::size_t>(kept));
    else
        std::memmove(bits, bits - d * line, static_cast<std::size_t>(kept));
    // Counted as a change, so that a cached composite is rebuilt.
    ++mChanges;
    return true;
}

const QImage& Picture::Composed() const {
    if (!mMask) return mImage;
    // The composite is reused while neither change count has moved since it was built; the
    // starting counts of all ones make the first call build it.
    if (mComposedChanges == mChanges && mComposedMaskChanges == mMask->mChanges) return mComposed;
    // The mask's opacity replaces the alpha of the straight (not premultiplied) colours.
    const QImage straight =
        mImage.format() == QImage::Format_RGB32 ? mImage : mImage.convertToFormat(QImage::Format_ARGB32);
    const QImage& mask = mMask->mImage;
    // The buffer is reallocated only when the size changed; otherwise it is overwritten in place.
    if (mComposed.size() != mImage.size()) {
        mComposed = QImage(mImage.size(), QImage::Format_ARGB32_Premultiplied);
        mComposed.setDevicePixelRatio(mImage.devicePixelRatio());
    }
    for (int y = 0; y < mImage.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        const auto* grey = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(mComposed.scanLine(y));
        // Each pixel keeps its colour and takes alpha 255 minus the mask's grey, premultiplied
        // afterwards. Example: a mask grey of 128 gives alpha 127.
        for (int x = 0; x < mImage.width(); ++x)
            to[x] = qPremultiply((from[x] & 0x00FFFFFF) | (static_cast<QRgb>(255 - qGray(grey[x])) << 24));
    }
    mComposedChanges = mChanges;
    mComposedMaskChanges = mMask->mChanges;
    return mComposed;
}
