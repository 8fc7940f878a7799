// LinePaintServices.h — what painting a line needs from the editor's display layer: the system's
// selection colour and the folded-block trail picture.
// The line model sits below the editor control, so it names only this interface; the editor
// installs its own at start-up, and until then lines paint with plain stand-ins.
#pragma once
#include "platform/Color.h"

#include <memory>

class Picture;

class LinePaintServices {
public:
    virtual ~LinePaintServices() = default;

    /// The system's colour for selected text; invisible characters are drawn 50 darker.
    [[nodiscard]] virtual Color HighlightColor() = 0;
    /// The marker drawn after the text of a folded line; nil while its picture is missing.
    [[nodiscard]] virtual std::shared_ptr<Picture> BlockFoldedTrailImage() = 0;

    /// The services lines paint with: the installed ones, else the stand-ins (the colour
    /// light blue selection colour and no trail picture).
    [[nodiscard]] static LinePaintServices& Current();
    /// Makes `services` the ones lines paint with; nil goes back to the stand-ins.
    static void Install(std::shared_ptr<LinePaintServices> services);
};
