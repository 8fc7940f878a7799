// ZUTAModuleInitTest.cpp — the definition install: the settings file written from the shipped
// text byte for byte, loaded into the shared definition, and each failure told apart.
#include "AppFolders.h"

namespace {

// SettingsFile is the path Init writes to, under the preferences folder.
class DefinitionInstall : public AppFolders {
protected:
    [[nodiscard]] FolderItemPtr SettingsFile() const {
        return preferences->Child(U"Vastel Utilities")->Child(U"KELMIRAN")->Child(U"KLEditor.xml");
    }
};

} // namespace

// On a first run neither folder exists; Init creates both, copies the shipped text into them and
// loads it. A successful install maps to an empty message.
TEST_F(DefinitionInstall, FirstRunCreatesTheFoldersWritesTheShippedTextAndLoadsIt) {
    Ship(U"ZUTAScript.txt");
    EXPECT_EQ(ZUTAModule::Init(), ZUTAModule::InitResult::Installed);
    ASSERT_TRUE(SettingsFile()->Exists());
    EXPECT_EQ(SettingsFile()->ReadAllBytes(), shipped->Child(U"ZUTAScript.txt")->ReadAllBytes());
    ASSERT_NE(ZUTAModule::gZUTAScriptDef, nullptr);
    EXPECT_FALSE(ZUTAModule::gZUTAScriptDef->Contexts().empty());
    EXPECT_EQ(ZUTAModule::InitErrorMessage(ZUTAModule::InitResult::Installed), U"");
}

// A settings file that is already there is overwritten with the shipped text before loading.
TEST_F(DefinitionInstall, AHandEditedSettingsFileIsReplacedBeforeLoading) {
    Ship(U"ZUTAScript.txt");
    preferences->Child(U"Vastel Utilities")->CreateAsFolder();
    preferences->Child(U"Vastel Utilities")->Child(U"KELMIRAN")->CreateAsFolder();
    SettingsFile()->SaveBytes("<highlightDefinition version=\"9\"/>");
    EXPECT_EQ(ZUTAModule::Init(), ZUTAModule::InitResult::Installed);
    EXPECT_EQ(SettingsFile()->ReadAllBytes(), shipped->Child(U"ZUTAScript.txt")->ReadAllBytes());
}

// With no shipped text an empty file is still written, and loading it fails. The definition object
// stays set, unlike after an init error.
TEST_F(DefinitionInstall, WithoutTheShippedTextAnEmptyFileIsWrittenAndReadingFails) {
    EXPECT_EQ(ZUTAModule::Init(), ZUTAModule::InitResult::ReadError);
    EXPECT_TRUE(SettingsFile()->Exists());
    EXPECT_EQ(SettingsFile()->Length(), 0);
    EXPECT_NE(ZUTAModule::gZUTAScriptDef, nullptr); // the definition that failed to load
    EXPECT_EQ(ZUTAModule::InitErrorMessage(ZUTAModule::InitResult::ReadError), U"Read error defines...");
}

// A plain file in place of the settings folder stops Init before any definition is made.
TEST_F(DefinitionInstall, ASettingsFolderThatCannotBeMadeIsAnInitError) {
    Ship(U"ZUTAScript.txt");
    preferences->Child(U"Vastel Utilities")->SaveBytes("a file where the folder belongs");
    EXPECT_EQ(ZUTAModule::Init(), ZUTAModule::InitResult::InitError);
    EXPECT_EQ(ZUTAModule::gZUTAScriptDef, nullptr);
    EXPECT_EQ(ZUTAModule::InitErrorMessage(ZUTAModule::InitResult::InitError), U"Init error defines...");
}

// The shipped text is cached on the first read, and later changes on disk go unseen until the
// resource items are released.
TEST_F(DefinitionInstall, TheShippedTextIsReadOnceAndKept) {
    resources->Child(U"ZUTAScript.txt")->SaveBytes("first");
    EXPECT_EQ(ZUTAScript(), "first");
    resources->Child(U"ZUTAScript.txt")->SaveBytes("second");
    EXPECT_EQ(ZUTAScript(), "first");

    ReleaseResourceItems(); // the next run
    EXPECT_EQ(ZUTAScript(), "second");
}

// A missing shipped text is cached as empty, so a file that appears later is ignored.
TEST_F(DefinitionInstall, AMissingShippedTextIsEmptyAndNotLookedForAgain) {
    EXPECT_EQ(ZUTAScript(), "");
    resources->Child(U"ZUTAScript.txt")->SaveBytes("late");
    EXPECT_EQ(ZUTAScript(), "");
}
