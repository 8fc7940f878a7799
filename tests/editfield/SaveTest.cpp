// SaveTest.cpp — the field's Save: the bytes on disk, the old file when a save cannot be made, and
// the dirty state either way.
#include "FieldFixture.h"

#include "platform/FolderItem.h"
#include "platform/QtString.h"
#include "support/StartFolder.h"

#include <QTemporaryDir>

namespace {

// Each test saves into its own temporary folder, and TearDown checks that nothing was added to the
// folder the tests were started in.
class Save : public FieldTest {
protected:
    void TearDown() override {
        FieldTest::TearDown();
        EXPECT_EQ(startFolder.Added(), std::vector<std::string>()) << "left where the tests were started";
    }

    // Names a file inside the temporary folder; the file does not have to exist yet.
    [[nodiscard]] std::shared_ptr<FolderItem> File(const char32_t* name) const {
        return FolderItem::FromPath(FromQString(dir.path()))->Child(name);
    }
    StartFolder startFolder;
    QTemporaryDir dir;
};

TEST_F(Save, WritesTheTextInShiftJis) {
    FieldProbe field;
    field.setText(U"モーター");
    const auto file = File(U"motor.txt");
    ASSERT_TRUE(field.Save(file, U"Text", Encodings::ShiftJIS()));
    // The four characters become eight bytes, two for each character.
    EXPECT_EQ(file->ReadAllBytes(), std::string("\x83\x82\x81\x5B\x83\x5E\x81\x5B"));
}

TEST_F(Save, OverALongerFileLeavesExactlyTheNewBytes) {
    const auto file = File(U"script.txt");
    // The existing 1000 bytes are longer than the new text, so a match afterwards shows that the
    // file was cut to the new length and not just overwritten from the start.
    file->SaveBytes(std::string(1000, 'z'));
    FieldProbe field;
    field.setText(U"HOMESET\rMOVE(1)");
    ASSERT_TRUE(field.Save(file, Encodings::ShiftJIS()));
    EXPECT_EQ(file->ReadAllBytes(), "HOMESET\rMOVE(1)");
}

TEST_F(Save, ACharacterShiftJisCannotHoldLeavesTheOldFileAndTheDirtyState) {
    const auto file = File(U"old.txt");
    file->SaveBytes("old content");
    FieldProbe field;
    field.setText(U"caf");
    // The appended character makes the field dirty, as the ASSERT checks, and it is the character
    // that Shift JIS cannot hold.
    field.AppendText(U"é");
    ASSERT_TRUE(field.IsDirty());
    EXPECT_FALSE(field.Save(file, Encodings::ShiftJIS()));
    EXPECT_EQ(file->ReadAllBytes(), "old content");
    EXPECT_TRUE(field.IsDirty());
}

TEST_F(Save, SavingMakesTheTextCleanAndClearsTheChangedLineMarks) {
    FieldProbe field;
    field.setText(U"a\rb");
    field.Insert(0, U"x");
    ASSERT_TRUE(field.lines()->getLine(0)->isDirty);
    ASSERT_TRUE(field.Save(File(U"new.txt"), Encodings::ShiftJIS()));
    EXPECT_FALSE(field.IsDirty());
    EXPECT_FALSE(field.lines()->getLine(0)->isDirty);
}

TEST_F(Save, ANilFileOrAFailedWriteReturnsFalseAndKeepsTheDirtyState) {
    FieldProbe field;
    field.setText(U"text");
    field.Insert(0, U"x");
    EXPECT_FALSE(field.Save(nullptr, Encodings::ShiftJIS()));

    // The parent folder does not exist, so the write fails, and the dirty state set by Insert is
    // kept.
    const auto missingFolder = File(U"no such folder")->Child(U"a.txt");
    EXPECT_FALSE(field.Save(missingFolder, Encodings::ShiftJIS()));
    EXPECT_TRUE(field.IsDirty());
}

TEST_F(Save, ATextAlreadyInTheTargetEncodingIsWrittenAsItIs) {
    FieldProbe field;
    field.setText(U"日本語\r");
    const auto file = File(U"utf8.txt");
    ASSERT_TRUE(field.Save(file, Encodings::UTF8()));
    EXPECT_EQ(file->ReadAllBytes(), "日本語\r");
}

} // namespace
