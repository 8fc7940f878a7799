// SpecialFolder.cpp — the Preferences and Resources folders from Qt's standard paths and the
// application's own location.
#include "platform/SpecialFolder.h"

#include "platform/QtString.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {
// While one of these is set it wins over the platform lookup. Setting it back to an empty pointer
// restores the lookup.
FolderItemPtr gPreferencesOverride;
FolderItemPtr gResourcesOverride;

FolderItemPtr FromQt(const QString& path) { return FolderItem::FromPath(FromQString(path)); }
} // namespace

FolderItemPtr SpecialFolder::Preferences() {
    if (gPreferencesOverride) return gPreferencesOverride;
    // Asked of Qt anew on each call, so nothing is cached between calls.
    return FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

FolderItemPtr SpecialFolder::Resources() {
    if (gResourcesOverride) return gResourcesOverride;
    // With no application object, the executable's folder is not known, so the answer is nil.
    if (QCoreApplication::instance() == nullptr) return nullptr;
    // The Resources folder beside the executable's own folder; for example, a binary in
    // Contents/MacOS gives Contents/MacOS/../Resources. The path is appended as is, not normalised
    // here.
    return FromQt(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

void SpecialFolder::setPreferences(FolderItemPtr folder) {
    gPreferencesOverride = std::move(folder);
}

void SpecialFolder::setResources(FolderItemPtr folder) {
    gResourcesOverride = std::move(folder);
}
