// LinePaintServices.cpp — the installed services and the stand-ins used before any are installed.
#include "text/LinePaintServices.h"

namespace {

/// Enough to paint without an editor: tests of the line model and tools that print scripts.
class PlainPaintServices : public LinePaintServices {
public:
    Color HighlightColor() override { return Color(0xB3D7FF); }
    Color DarkerColor(Color c, int amount) override {
        return Color::RGB(c.Red() - amount, c.Green() - amount, c.Blue() - amount);
    }
    Color InvertColor(Color c) override { return Color::RGB(255 - c.Red(), 255 - c.Green(), 255 - c.Blue()); }
    std::shared_ptr<Picture> BlockFoldedTrailImage() override { return nullptr; }
};

std::shared_ptr<LinePaintServices>& Installed() {
    static std::shared_ptr<LinePaintServices> installed;
    return installed;
}

} // namespace

LinePaintServices& LinePaintServices::Current() {
    static PlainPaintServices plain;
    if (const auto& installed = Installed()) return *installed;
    return plain;
}

void LinePaintServices::Install(std::shared_ptr<LinePaintServices> services) {
    Installed() = std::move(services);
}
