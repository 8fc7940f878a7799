// Picture.h — an image in memory with its own Graphics and an optional mask: the back buffers,
// gutter and drag pictures the editor draws, and the marker and button pictures it loads.
#pragma once
#include "platform/Strings.h"

#include <cstdint>
#include <memory>
#include <QImage>
#include <QPixmap>

class Graphics;
class QPainterGraphics;

class Picture {
public:
    /// A new picture of `width` × `height` pixels (negative sizes count as 0), opaque white and
    /// without an alpha channel. `depth` is the bits per pixel the caller asked for; it is
    /// reported back by Depth, while the pixels are always held in 32 bits.
    Picture(int width, int height, int depth);
    /// The same at a device pixel ratio: `width` × `height` stay the picture's size in the
    /// coordinates everything draws in, while it holds `ratio` times as many pixels on each axis,
    /// so that text drawn into it is as sharp as the screen it is shown on.
    Picture(int width, int height, int depth, double ratio);
    /// Adopts `image`; the picture has an alpha channel when the image has one.
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture&) = delete; // its Graphics paints into this object's own pixels
    Picture& operator=(const Picture&) = delete;

    /// The picture in the file at `path`, read by its content whatever its name says (a PNG
    /// named ".bmp" loads). Nil when the file is missing or holds no image that Qt reads.
    /// Qt has no PICT decoder, so ".pct" files must hold a format Qt knows, such as PNG.
    [[nodiscard]] static std::shared_ptr<Picture> Open(const String& path);

    /// The size in drawing coordinates; the pixels are Ratio times as many on each axis.
    [[nodiscard]] int Width() const noexcept { return mWidth; }
    [[nodiscard]] int Height() const noexcept { return mHeight; }
    /// Pixels per drawing unit on each axis: 1 unless made for a high-density screen.
    [[nodiscard]] double Ratio() const noexcept { return mImage.devicePixelRatio(); }
    [[nodiscard]] int Depth() const noexcept { return mDepth; }
    /// True for pictures loaded with per-pixel alpha; new pictures have none and are made
    /// translucent through their mask instead.
    [[nodiscard]] bool HasAlphaChannel() const noexcept { return mImage.hasAlphaChannel(); }

    /// The Graphics that draws into this picture: always the same object, so font and colour
    /// settings stay between calls. It draws nothing once the picture is gone.
    [[nodiscard]] std::shared_ptr<::Graphics> Graphics();

    /// The mask: a picture of the same size whose grey level is the opacity of each pixel,
    /// white transparent, black opaque, grey in between. Whatever is drawn into the mask
    /// applies to this picture from then on. Without a mask, nil unless `create`; a created
    /// mask starts from the picture's present opacity (all black when it has no alpha).
    [[nodiscard]] std::shared_ptr<Picture> Mask(bool create = true);

    /// Moves every row of pixels `dy` drawing units down (up when negative), as a scrolled view
    /// does; the rows it uncovers keep what they held. False, moving nothing, when `dy` is not a
    /// whole number of pixels at the picture's ratio or the picture is not that high.
    bool ShiftRows(int dy);
    /// The picture as it is drawn, mask applied: valid until the picture or its mask is
    /// drawn into next. No pixels are copied when there is no mask.
    [[nodiscard]] const QImage& Composed() const;
    /// Independent copies for handing to Qt (drag images, icons).
    [[nodiscard]] QImage ToQImage() const { return Composed().copy(); }
    [[nodiscard]] QPixmap ToQPixmap() const { return QPixmap::fromImage(Composed()); }

private:
    QImage mImage;
    int mWidth = 0; /// in drawing coordinates; mImage.width() / Ratio
    int mHeight = 0;
    int mDepth = 32;
    std::shared_ptr<QPainterGraphics> mGraphics; /// made on first use, detached in ~Picture
    std::shared_ptr<Picture> mMask;
    std::uint64_t mChanges = 0; /// counts draws through mGraphics, so a composite knows it is stale

    mutable QImage mComposed; /// mImage with the mask's opacity, when there is a mask
    mutable std::uint64_t mComposedChanges = ~std::uint64_t{0};
    mutable std::uint64_t mComposedMaskChanges = ~std::uint64_t{0};
};
