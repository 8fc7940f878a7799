// PictureItems.h — the named pictures of the application's Resources folder as the field sees
// them. The application owns the loading and caching; the field only names what it draws, so
// the application supplies the loader at start-up.
#pragma once
#include "platform/Picture.h"
#include "platform/Strings.h"

#include <functional>
#include <memory>

namespace PictureItems {

/// Gives the picture stored under a file name such as "blockStartMarker.bmp", or nil.
using Loader = std::function<std::shared_ptr<Picture>(const String& fileName)>;

/// Installs the loader; an empty one makes every picture nil.
void setLoader(Loader loader);
/// The picture of that name through the installed loader; nil without a loader or a file.
[[nodiscard]] std::shared_ptr<Picture> Named(const String& fileName);

} // namespace PictureItems
