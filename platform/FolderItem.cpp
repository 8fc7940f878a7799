// FolderItem.cpp — files and folders over Qt's file classes; saving goes through AtomicFile.
#include "platform/FolderItem.h"

#include "platform/AtomicFile.h"
#include "platform/IOException.h"
#include "platform/QtString.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"
#include "platform/ZeroedMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

// absoluteFilePath resolves a relative path against the current folder, and cleanPath removes "."
// and ".." parts and any trailing '/'. With the current folder at "/home/u", "a/../b/" gives
// "/home/u/b".
std::shared_ptr<FolderItem> FolderItem::FromPath(StringView path) {
    if (path.empty()) return nullptr;
    return std::make_shared<FolderItem>(
        Key(), FromQString(QDir::cleanPath(QDir::current().absoluteFilePath(ToQString(path)))));
}

String FolderItem::Name() const {
    return FromQString(QFileInfo(ToQString(mPath)).fileName());
}

std::shared_ptr<FolderItem> FolderItem::Child(StringView name) const {
    // Refusing these names means the joined path is exactly one level below and already clean, so
    // no second cleanPath is needed.
    if (name.empty() || name == U"." || name == U".." || name.find(U'/') != StringView::npos) return nullptr;
    String path = mPath;
    // The root already ends in '/': "/" and "etc" give "/etc", not "//etc".
    if (path != U"/") path += U'/';
    path += name;
    return std::make_shared<FolderItem>(Key(), std::move(path));
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
    if (mPath == U"/") return nullptr;
    // absolutePath is the folder part of the path: "/home/u" gives "/home/u"'s folder "/home", and
    // "/home" gives "/".
    return std::make_shared<FolderItem>(Key(), FromQString(QFileInfo(ToQString(mPath)).absolutePath()));
}

bool FolderItem::Exists() const {
    return QFileInfo::exists(ToQString(mPath));
}

bool FolderItem::Directory() const {
    return QFileInfo(ToQString(mPath)).isDir();
}

std::int64_t FolderItem::Length() const {
    const QFileInfo info(ToQString(mPath));
    return info.isFile() ? info.size() : 0;
}

std::optional<FileState> FolderItem::DiskState() const {
    struct stat info {};
    // stat follows a link, so the state is that of the file it points to.
    if (stat(ToUtf8(mPath).c_str(), &info) != 0) return std::nullopt;
    return FileState::From(info);
}

bool FolderItem::CreateAsFolder() const {
    const QString path = ToQString(mPath);
    // The result of mkdir is not trusted. Looking again afterwards also counts a folder that
    // already existed or that appeared meanwhile.
    if (!QFileInfo(path).isDir()) QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

bool FolderItem::Delete() const {
    const QString path = ToQString(mPath);
    const QFileInfo info(path);
    // A link goes, never what it points to.
    if (info.isDir() && !info.isSymLink()) return QDir().rmdir(path);
    return QFile::remove(path);
}

std::string FolderItem::ReadAllBytes() const {
    QFile file(ToQString(mPath));
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(U"Could not open", mPath, FromQString(file.errorString()));
    // Read straight into the result: a document of many megabytes is then copied once, not twice.
    const auto size = static_cast<std::size_t>(std::max<qint64>(file.size(), 0));
    std::string bytes;
    bytes.reserve(size);
    AdviseHugePages(bytes.data(), bytes.capacity()); // before the first touch of its pages
    bytes.resize(size);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
        // A read of 0 is the end of the file and a negative read is an error. Both stop the loop,
        // and an error is reported after it.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (file.error() == QFileDevice::NoError) {
        const QByteArray rest = file.readAll(); // what a file that grew meanwhile holds beyond its size
        bytes.append(rest.constData(), static_cast<std::size_t>(rest.size()));
    }
    if (file.error() != QFileDevice::NoError)
        throw IOException(U"Could not read", mPath, FromQString(file.errorString()));
    return bytes;
}

String FolderItem::ReadAllText(const TextEncoding& encoding) const {
    // Only the text of the decode result is kept. Any report of bad bytes is dropped.
    return encoding.Decode(ReadAllBytes()).text;
}

FileState FolderItem::SaveBytes(std::string_view bytes) const {
    AtomicFile file(mPath);
    file.Write(bytes);
    // Commit puts the new file in place and returns its state. It is not reached if Write raises.
    return file.Commit();
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
    try {
        // Only an IOException becomes nil. Any other exception passes to the caller.
        return std::make_shared<TextInputStream>(TextInputStream::Key(), ReadAllBytes());
    } catch (const IOException&) {
        return nullptr;
    }
}

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
    if (Directory()) return nullptr; // caught now rather than when the stream closes
    try {
        return std::make_shared<TextOutputStream>(TextOutputStream::Key(),
                                                  std::make_unique<AtomicFile>(mPath));
    } catch (const IOException&) {
        return nullptr;
    }
}
