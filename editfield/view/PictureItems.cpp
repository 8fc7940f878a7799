// PictureItems.cpp — the installed picture loader.
#include "editfield/view/PictureItems.h"

namespace {
// Function-local static: one loader for the process, empty until setLoader, so Named returns nil
// rather than calling an empty function.
PictureItems::Loader& CurrentLoader() {
    static PictureItems::Loader loader;
    return loader;
}
} // namespace

void PictureItems::setLoader(Loader loader) {
    CurrentLoader() = std::move(loader);
}

std::shared_ptr<Picture> PictureItems::Named(const String& fileName) {
    const auto& loader = CurrentLoader();
    return loader ? loader(fileName) : nullptr;
}
