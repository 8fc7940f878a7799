// FieldLinePaintServices.h — what lines need of the editor when they paint themselves: the
// system's selection colour and the editor's folded-block trail picture. The field installs it
// before its first paint, so lines never paint with the stand-ins in the editor.
#pragma once
#include "text/LinePaintServices.h"

class FieldLinePaintServices : public LinePaintServices {
public:
    [[nodiscard]] Color HighlightColor() override;
    [[nodiscard]] std::shared_ptr<Picture> BlockFoldedTrailImage() override;

    /// Installs these services the first time it is called; later calls do nothing.
    static void EnsureInstalled();
};
