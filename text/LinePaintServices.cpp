// LinePaintServices.cpp — the installed services and the stand-ins used before any are installed.
#include "text/LinePaintServices.h"

namespace {

/// Enough to paint without an editor: tests of the line model and tools that print scripts.
class PlainPaintServices : public LinePaintServices {
public:
    Color HighlightColor() override { return Color(0xB3D7FF); }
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
