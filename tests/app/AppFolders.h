// AppFolders.h — a Preferences and a Resources folder of the test's own, so that the tests of the
// definition install and the resource items never touch the user's or the build's folders.
#pragma once
#include "app/ResourceItems.h"
#include "app/ZUTAModule.h"
#include "platform/SpecialFolder.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

class AppFolders : public ::testing::Test {
public:
    /// The repository's resources/ folder, which the build copies beside the executable.
    [[nodiscard]] static FolderItemPtr ShippedFolder() {
        return FolderItem::FromPath(ToUtf32(__FILE__))->Parent()->Parent()->Parent()->Child(U"resources");
    }

protected:
    void SetUp() override {
        shipped = ShippedFolder();
        root = FolderItem::FromPath(ToUtf32(temp.path().toStdString()));
        preferences = root->Child(U"config");
        resources = root->Child(U"Resources");
        preferences->CreateAsFolder();
        resources->CreateAsFolder();
        SpecialFolder::setPreferences(preferences);
        SpecialFolder::setResources(resources);
        ReleaseResourceItems();
        ZUTAModule::Release();
    }
    void TearDown() override {
        ReleaseResourceItems();
        ZUTAModule::Release();
        SpecialFolder::setPreferences(nullptr);
        SpecialFolder::setResources(nullptr);
    }

    /// Copies a shipped file into the test's Resources folder.
    void Ship(StringView name) const {
        resources->Child(name)->SaveBytes(shipped->Child(name)->ReadAllBytes());
    }

    QTemporaryDir temp;
    FolderItemPtr shipped;
    FolderItemPtr root;
    FolderItemPtr preferences;
    FolderItemPtr resources;
};
