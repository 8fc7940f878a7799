// FolderItemTest.cpp — paths, folders, reading, the atomic save and the text streams, all inside
// a temporary folder.
#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

class FolderItemTest : public ::testing::Test {
protected:
    // mTemp is declared first, so it exists before mRoot is built from its path. The folder is
    // removed when the fixture is destroyed.
    QTemporaryDir mTemp;
    FolderItemPtr mRoot = FolderItem::FromPath(ToUtf32(mTemp.path().toStdString()));

    FolderItemPtr MakeFile(StringView name, const std::string& bytes) {
        return MakeFile(mRoot->Child(name), bytes);
    }
    // Writes through QFile directly instead of through FolderItem, so tests can check reads and
    // saves against files FolderItem did not write. The file is closed when `f` goes out of scope.
    FolderItemPtr MakeFile(FolderItemPtr file, const std::string& bytes) {
        QFile f(QString::fromStdString(ToUtf8(file->NativePath())));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file;
    }
    /// Names in the folder, to see that no temporary file stays behind.
    QStringList Entries() const {
        // Lists every name except "." and "..", so any temporary file left by a save would show
        // up.
        return QDir(mTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

/// Lets files grow only to `limit` bytes while it lives: writing past it fails as on a full disk.
class FileSizeLimit {
public:
    // Saves the old limit and SIGXFSZ handler, then ignores the signal. A write past the limit
    // then fails with an error instead of ending the process, and only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &mOld);
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = mOld;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the limit first and the signal handler after it.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
};

} // namespace

TEST_F(FolderItemTest, NavigatesByName) {
    // Child builds paths whether or not the items exist. These two do not exist yet.
    const FolderItemPtr child = mRoot->Child(U"Vastel Utilities")->Child(U"KLEditor.xml");
    EXPECT_EQ(child->Name(), U"KLEditor.xml");
    EXPECT_EQ(child->NativePath(), mRoot->NativePath() + U"/Vastel Utilities/KLEditor.xml");
    EXPECT_EQ(child->Parent()->Parent()->NativePath(), mRoot->NativePath());
    EXPECT_EQ(FolderItem::FromPath(U"/")->Parent(), nullptr);
    EXPECT_EQ(FolderItem::FromPath(U"/")->Child(U"tmp")->NativePath(), U"/tmp");
    // Both "." and ".." are resolved and the trailing slash is dropped. The root has no parent,
    // and an empty path gives nullptr.
    EXPECT_EQ(FolderItem::FromPath(U"/a/./b/../c/")->NativePath(), U"/a/c");
    EXPECT_EQ(FolderItem::FromPath(U""), nullptr);
    // Child takes exactly one name, so an empty name, a dot name or a name with a slash gives
    // nullptr.
    for (const StringView bad : {U"", U".", U"..", U"a/b"})
        EXPECT_EQ(mRoot->Child(bad), nullptr) << ToUtf8(bad);
}

TEST_F(FolderItemTest, RelativePathsStartAtTheCurrentFolder) {
    const FolderItemPtr item = FolderItem::FromPath(U"script.txt");
    EXPECT_EQ(item->NativePath(), ToUtf32(QDir::current().absoluteFilePath("script.txt").toStdString()));
}

TEST_F(FolderItemTest, TellsFilesFoldersAndMissingItemsApart) {
    // The name is non-ASCII, to check that it reaches the filesystem intact.
    const FolderItemPtr file = MakeFile(U"モーター.txt", "12345");
    const FolderItemPtr missing = mRoot->Child(U"missing");
    EXPECT_TRUE(file->Exists());
    EXPECT_FALSE(file->Directory());
    EXPECT_EQ(file->Length(), 5);
    EXPECT_TRUE(mRoot->Exists());
    EXPECT_TRUE(mRoot->Directory());
    // Length is 0 for a folder and for a missing item, not an error.
    EXPECT_EQ(mRoot->Length(), 0);
    EXPECT_FALSE(missing->Exists());
    EXPECT_FALSE(missing->Directory());
    EXPECT_EQ(missing->Length(), 0);
}

TEST_F(FolderItemTest, CreateAsFolderKeepsAnExistingFolder) {
    const FolderItemPtr folder = mRoot->Child(U"Vastel Utilities");
    // CreateAsFolder on an existing folder returns true and keeps what is inside.
    EXPECT_TRUE(folder->CreateAsFolder());
    EXPECT_TRUE(folder->Directory());
    MakeFile(folder->Child(U"keep.txt"), "x");
    EXPECT_TRUE(folder->CreateAsFolder());
    EXPECT_TRUE(folder->Child(U"keep.txt")->Exists());
}

TEST_F(FolderItemTest, CreateAsFolderFailsQuietly) {
    const FolderItemPtr file = MakeFile(U"plain", "x");
    // Each failure returns false without throwing. The length check afterwards shows the file in
    // the way was not touched.
    EXPECT_FALSE(file->CreateAsFolder());                            // a file is in the way
    EXPECT_FALSE(file->Child(U"sub")->CreateAsFolder());             // the parent is a file
    EXPECT_FALSE(mRoot->Child(U"a")->Child(U"b")->CreateAsFolder()); // the parent is missing
    EXPECT_EQ(file->Length(), 1);
}

TEST_F(FolderItemTest, DeleteRemovesFilesAndEmptyFoldersOnly) {
    const FolderItemPtr file = MakeFile(U"a.txt", "x");
    EXPECT_TRUE(file->Delete());
    EXPECT_FALSE(file->Exists());
    // A second Delete on the same file returns false.
    EXPECT_FALSE(file->Delete());

    const FolderItemPtr folder = mRoot->Child(U"sub");
    ASSERT_TRUE(folder->CreateAsFolder());
    MakeFile(folder->Child(U"b.txt"), "x");
    // A folder that still holds a file is not deleted. It goes only once it is empty.
    EXPECT_FALSE(folder->Delete());
    EXPECT_TRUE(folder->Child(U"b.txt")->Delete());
    EXPECT_TRUE(folder->Delete());
    EXPECT_FALSE(folder->Exists());
}

TEST_F(FolderItemTest, ReadsBytesAsTheyAreAndTextInAnEncoding) {
    using namespace std::string_literals;
    // The `s` suffix keeps the embedded NUL, so ReadAllBytes must return every byte, including
    // what follows the NUL.
    const std::string bytes = "\x83\x82\x81\x5B\x83\x5E\x81\x5B\r\n\0end"s;
    const FolderItemPtr file = MakeFile(U"sjis.txt", bytes);
    EXPECT_EQ(file->ReadAllBytes(), bytes);
    EXPECT_EQ(file->ReadAllText(Encodings::ShiftJIS()), U"モーター\r\n\0end"s);
    // The same bytes read as UTF-8 start with two replacement characters instead of failing.
    EXPECT_EQ(file->ReadAllText(Encodings::UTF8()).substr(0, 2), U"\uFFFD\uFFFD");
}

TEST_F(FolderItemTest, ReadingAMissingFileNamesItAndTheReason) {
    const FolderItemPtr missing = mRoot->Child(U"gone.txt");
    // The exception carries the full path, a non-empty reason and a message naming the file.
    // Reading a folder also throws.
    try {
        (void)missing->ReadAllBytes();
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.Path(), missing->NativePath());
        EXPECT_FALSE(e.Reason().empty());
        EXPECT_NE(IndexOf(e.Message(), U"gone.txt"), -1) << ToUtf8(e.Message());
        EXPECT_STREQ(e.TypeName(), "IOException");
    }
    EXPECT_THROW((void)mRoot->ReadAllBytes(), IOException);
}

TEST_F(FolderItemTest, SaveReplacesTheWholeContent) {
    const FolderItemPtr file = MakeFile(U"doc.txt", std::string(1000, 'x'));
    // A shorter save leaves none of the old 1000 bytes. Saving "" still creates an empty file, and
    // Entries shows that no temporary file stayed behind.
    file->SaveBytes("short");
    EXPECT_EQ(file->ReadAllBytes(), "short");
    const FolderItemPtr fresh = mRoot->Child(U"new.txt");
    fresh->SaveBytes("");
    EXPECT_TRUE(fresh->Exists());
    EXPECT_EQ(fresh->Length(), 0);
    EXPECT_EQ(Entries(), QStringList({"doc.txt", "new.txt"}));
}

TEST_F(FolderItemTest, TheDiskStateChangesWithEveryWriteAndIsNilForAMissingFile) {
    const FolderItemPtr file = mRoot->Child(U"a.txt");
    // There is no state for a missing file. SaveBytes returns the state it leaves on disk, with
    // size 4 for "one\r".
    EXPECT_EQ(file->DiskState(), std::nullopt);
    const FileState saved = file->SaveBytes("one\r");
    EXPECT_EQ(file->DiskState(), saved);
    EXPECT_EQ(saved.size, 4);
    // The same bytes saved again are a new file all the same.
    const FileState again = file->SaveBytes("one\r");
    EXPECT_NE(again, saved);
    EXPECT_EQ(file->DiskState(), again);
    // Written in place by another program: the same file, another size.
    MakeFile(file, "one\rtwo\r");
    EXPECT_NE(file->DiskState(), again);
}

// Replacing the content keeps the old permission bits, including the owner's execute bit.
TEST_F(FolderItemTest, SaveKeepsPermissions) {
    const FolderItemPtr file = MakeFile(U"run.sh", "old");
    const QString path = QString::fromStdString(ToUtf8(file->NativePath()));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther));
    const auto before = QFile::permissions(path);
    file->SaveBytes("new");
    EXPECT_EQ(QFile::permissions(path), before);

    // A new file gets the mode any new file gets.
    const FolderItemPtr fresh = mRoot->Child(U"fresh.txt");
    fresh->SaveBytes("x");
    EXPECT_EQ(QFile::permissions(QString::fromStdString(ToUtf8(fresh->NativePath()))),
              QFile::permissions(QString::fromStdString(ToUtf8(MakeFile(U"plain.txt", "y")->NativePath()))));
}

// The link stays a link, and the file it points to gets the new bytes.
TEST_F(FolderItemTest, SaveThroughALinkReplacesItsTarget) {
    const FolderItemPtr target = MakeFile(U"target.txt", "old");
    const FolderItemPtr link = mRoot->Child(U"link.txt");
    ASSERT_TRUE(QFile::link(QString::fromStdString(ToUtf8(target->NativePath())),
                            QString::fromStdString(ToUtf8(link->NativePath()))));
    link->SaveBytes("new");
    EXPECT_EQ(target->ReadAllBytes(), "new");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(ToUtf8(link->NativePath()))).isSymLink());
}

TEST_F(FolderItemTest, SaveIntoAPathThroughAFileFailsAndSaysWhy) {
    MakeFile(U"plain", "x");
    // The parent path runs through an ordinary file, so the save fails. The reason and the full
    // message are checked word for word.
    const FolderItemPtr target = mRoot->Child(U"plain")->Child(U"doc.txt");
    try {
        target->SaveBytes("text");
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.Path(), target->NativePath());
        EXPECT_EQ(e.Reason(), U"Not a directory");
        EXPECT_EQ(e.Message(), U"Could not save \"" + target->NativePath() + U"\": Not a directory");
    }
    EXPECT_THROW(mRoot->SaveBytes("x"), IOException); // a folder is no file
}

TEST_F(FolderItemTest, FailedSaveLeavesTheOldFileUntouched) {
    const FolderItemPtr file = MakeFile(U"doc.txt", "old content");
    {
        // Under a 64-byte limit, a 4096-byte save fails. The old content and a clean folder both
        // remain after the limit is lifted.
        const FileSizeLimit full(64);
        try {
            file->SaveBytes(std::string(4096, 'n'));
            FAIL() << "no exception";
        } catch (const IOException& e) {
            EXPECT_EQ(e.Path(), file->NativePath());
            EXPECT_FALSE(e.Reason().empty());
        }
    }
    EXPECT_EQ(file->ReadAllBytes(), "old content");
    EXPECT_EQ(Entries(), QStringList({"doc.txt"}));
}

TEST_F(FolderItemTest, TextOutputStreamReplacesTheFileOnClose) {
    const FolderItemPtr file = MakeFile(U"KLEditor.xml", "old and longer content");
    // Write takes both byte strings and text. The file keeps its old bytes until Close, a second
    // Close is harmless, and writing after Close throws.
    const auto stream = TextOutputStream::Create(file);
    ASSERT_NE(stream, nullptr);
    stream->Write("<a>");
    stream->Write(U"日本");
    EXPECT_EQ(file->ReadAllBytes(), "old and longer content"); // nothing visible before Close
    stream->Close();
    stream->Close();
    EXPECT_EQ(file->ReadAllBytes(), "<a>日本");
    EXPECT_THROW(stream->Write("more"), IOException);
}

TEST_F(FolderItemTest, TextOutputStreamDroppedWithoutCloseChangesNothing) {
    const FolderItemPtr file = MakeFile(U"doc.txt", "old");
    // The stream is dropped at the end of this statement without Close. The old file and the
    // folder listing are unchanged.
    TextOutputStream::Create(file)->Write("half written");
    EXPECT_EQ(file->ReadAllBytes(), "old");
    EXPECT_EQ(Entries(), QStringList({"doc.txt"}));
}

TEST_F(FolderItemTest, TextOutputStreamIsNilWhereNoFileCanBeMade) {
    MakeFile(U"plain", "x");
    // Create gives nullptr for no item, a folder, a parent that is a file, and a missing parent.
    EXPECT_EQ(TextOutputStream::Create(nullptr), nullptr);
    EXPECT_EQ(TextOutputStream::Create(mRoot), nullptr);
    EXPECT_EQ(TextOutputStream::Create(mRoot->Child(U"plain")->Child(U"a.xml")), nullptr);
    EXPECT_EQ(TextOutputStream::Create(mRoot->Child(U"missing")->Child(U"a.xml")), nullptr);
}

TEST_F(FolderItemTest, TextOutputStreamReportsAFailedWriteAndKeepsTheOldFile) {
    const FolderItemPtr file = MakeFile(U"doc.txt", "old");
    // A write past the limit throws at once. The Close after it finds nothing to put in place, so
    // the old file stays.
    const auto stream = file->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    {
        const FileSizeLimit full(64);
        EXPECT_THROW(stream->Write(std::string(4096, 'n')), IOException);
    }
    stream->Close(); // nothing left to put in place
    EXPECT_EQ(file->ReadAllBytes(), "old");
    EXPECT_EQ(Entries(), QStringList({"doc.txt"}));
}

TEST_F(FolderItemTest, TextInputStreamReadsEverythingOnce) {
    const FolderItemPtr file = MakeFile(U"a.txt", "\x83\x82 x");
    // ReadAll hands over the raw bytes once; the next call returns "". OpenAsTextFile gives a
    // stream that decodes in the encoding it is given.
    const auto raw = TextInputStream::Open(file);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->ReadAll(), "\x83\x82 x");
    EXPECT_EQ(raw->ReadAll(), "");
    raw->Close();

    const auto text = file->OpenAsTextFile();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ReadAll(Encodings::ShiftJIS()), U"モ x");
}

TEST_F(FolderItemTest, TextInputStreamIsNilForWhatCannotBeRead) {
    // Open gives nullptr for no item, a folder, or a missing file.
    EXPECT_EQ(TextInputStream::Open(nullptr), nullptr);
    EXPECT_EQ(TextInputStream::Open(mRoot), nullptr);
    EXPECT_EQ(TextInputStream::Open(mRoot->Child(U"missing")), nullptr);
}
