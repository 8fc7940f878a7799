// StartFolder.h — the folder a test program was started from, and what a test left in it. Tests
// write only into temporary folders: a save that fell back to the working folder, or a temporary
// file an interrupted save never removed, shows up here.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class StartFolder {
public:
    /// Called by the test program's main before any test runs.
    static void Remember() { Path() = QDir::currentPath(); }

    /// Notes what the start folder holds now, for Added() to compare with.
    StartFolder() : mBefore(Entries()) {}

    /// Entries, hidden ones too, that the start folder has gained since this was made.
    [[nodiscard]] std::vector<std::string> Added() const {
        std::vector<std::string> added;
        for (const QString& name : Entries())
            if (!mBefore.contains(name) && !KeptPicture(name)) added.push_back(name.toStdString());
        return added;
    }

private:
    static QString& Path() {
        static QString path;
        return path;
    }
    /// Tests keep pictures for people to look at beside the folder of the binaries, on purpose;
    /// that is the start folder when a binary is run by hand from there.
    static bool KeptPicture(const QString& name) {
        return name.endsWith(QStringLiteral(".png")) &&
               QDir(Path()) == QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    }
    static QStringList Entries() {
        if (Path().isEmpty()) return {};
        return QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QStringList mBefore;
};
