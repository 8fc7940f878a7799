// ResourceItems.cpp — one cache per file name. Loading has no yield point, so under the
// cooperative threads an item is never entered twice at once, even when the field asks for a
// marker while it paints on its highlighter's thread.
#include "app/ResourceItems.h"

#include "editfield/view/PictureItems.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/SpecialFolder.h"
#include "platform/TextInputStream.h"

#include <map>
#include <optional>

namespace {

std::map<String, std::shared_ptr<Picture>>& PictureCache() {
    static std::map<String, std::shared_ptr<Picture>> cache;
    return cache;
}

std::optional<std::string>& ScriptText() {
    static std::optional<std::string> text; /// set (maybe empty) once the first read was tried
    return text;
}

std::shared_ptr<Picture> LoadPicture(const String& fileName, bool& fresh) {
    fresh = false;
    auto& cached = PictureCache()[fileName];
    if (cached) return cached;
    const FolderItemPtr folder = ResourcesFolder();
    if (!folder->Directory()) return nullptr;
    const FolderItemPtr file = folder->Child(fileName);
    if (!file) return nullptr;
    cached = Picture::Open(file->NativePath());
    fresh = cached != nullptr;
    return cached;
}

} // namespace

FolderItemPtr ResourcesFolder() {
    return NonNil(SpecialFolder::Resources());
}

const std::string& ZUTAScript() {
    auto& text = ScriptText();
    if (!text) {
        text.emplace(); // tried from now on, whatever happens below
        if (const auto stream = NonNil(ResourcesFolder())->Child(U"ZUTAScript.txt")->OpenAsTextFile()) {
            *text = stream->ReadAll();
            stream->Close();
        }
    }
    return *text;
}

std::shared_ptr<Picture> PictureResource(const String& fileName) {
    if (EqualsIgnoreCase(fileName, U"markerdata.pct")) return markerdata();
    bool fresh = false;
    return LoadPicture(fileName, fresh);
}

void InstallPictureItems() {
    PictureItems::setLoader(&PictureResource);
}

std::shared_ptr<Picture> markerdata() {
    bool fresh = false;
    auto picture = LoadPicture(U"markerdata.pct", fresh);
    if (fresh) {
        // Without "markermask.pct" the new mask stays as created: the picture's own opacity.
        const auto mask = picture->Mask(true);
        if (const auto drawn = markermask()) mask->Graphics()->DrawPicture(*drawn, 0, 0);
    }
    return picture;
}

namespace {
std::shared_ptr<Picture> Plain(const String& fileName) {
    bool fresh = false;
    return LoadPicture(fileName, fresh);
}
} // namespace

std::shared_ptr<Picture> markermask() {
    return Plain(U"markermask.pct");
}
std::shared_ptr<Picture> bookmarksimg() {
    return Plain(U"bookmarksimg.bmp");
}
std::shared_ptr<Picture> blockStartMarker() {
    return Plain(U"blockStartMarker.bmp");
}
std::shared_ptr<Picture> blockEndMarker() {
    return Plain(U"blockEndMarker.bmp");
}
std::shared_ptr<Picture> blockFoldedMarker() {
    return Plain(U"blockFoldedMarker.bmp");
}
std::shared_ptr<Picture> blockFoldedTrailMarker() {
    return Plain(U"blockFoldedTrailMarker.bmp");
}
std::shared_ptr<Picture> plasticBack() {
    return Plain(U"plasticBack.bmp");
}
std::shared_ptr<Picture> knobImage() {
    return Plain(U"knobImage.bmp");
}
std::shared_ptr<Picture> SaveFileBtn() {
    return Plain(U"SaveFileBtn.png");
}
std::shared_ptr<Picture> UndoBtn() {
    return Plain(U"UndoBtn.png");
}
std::shared_ptr<Picture> RedoBtn() {
    return Plain(U"RedoBtn.png");
}
std::shared_ptr<Picture> CutBtn() {
    return Plain(U"CutBtn.png");
}
std::shared_ptr<Picture> CopyBtn() {
    return Plain(U"CopyBtn.png");
}
std::shared_ptr<Picture> PasteBtn() {
    return Plain(U"PasteBtn.png");
}
std::shared_ptr<Picture> SearchBtn() {
    return Plain(U"SearchBtn.png");
}

void ReleaseResourceItems() {
    PictureCache().clear();
    ScriptText().reset();
}
