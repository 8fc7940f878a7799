// SpecialFolderTest.cpp — where the Preferences and Resources folders are, and that tests can
// move them away from the real ones.
#include "platform/SpecialFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// QString::toStdString yields UTF-8, which ToUtf32 then widens, so Qt's paths are compared as the
// same String type that the folders return.
String FromQt(const QString& path) {
    return ToUtf32(path.toStdString());
}
} // namespace

TEST(SpecialFolder, PreferencesIsTheUsersConfigurationFolder) {
    const FolderItemPtr folder = SpecialFolder::Preferences();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(
        folder->NativePath(),
        FromQt(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))));
}

TEST(SpecialFolder, ResourcesLiesBesideTheExecutablesFolder) {
    const FolderItemPtr folder = SpecialFolder::Resources();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Name(), U"Resources");
    EXPECT_EQ(folder->Parent()->NativePath(),
              FromQt(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..")));
}

TEST(SpecialFolder, TestsCanMoveBothFolders) {
    QTemporaryDir temp;
    const FolderItemPtr prefs = FolderItem::FromPath(FromQt(temp.path()))->Child(U"prefs");
    const FolderItemPtr resources = FolderItem::FromPath(FromQt(temp.path()))->Child(U"res");
    SpecialFolder::setPreferences(prefs);
    SpecialFolder::setResources(resources);
    EXPECT_EQ(SpecialFolder::Preferences(), prefs);
    EXPECT_EQ(SpecialFolder::Resources(), resources);

    // Setting nullptr undoes an override. The lines that follow show that Preferences leaves the
    // temporary path and that Resources is again the folder named Resources.
    SpecialFolder::setPreferences(nullptr);
    SpecialFolder::setResources(nullptr);
    EXPECT_NE(SpecialFolder::Preferences()->NativePath(), prefs->NativePath());
    EXPECT_EQ(SpecialFolder::Resources()->Name(), U"Resources");
}
