// FontList.cpp — the installed families from Qt's font database. The list is taken once per
// FontCount, so that a loop reading FontCount before every pass and Font inside it costs one
// look-up per pass and sees one consistent list.
#include "platform/FontList.h"

#include "platform/Exceptions.h"
#include "platform/QtString.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
QStringList& Families() {
    static QStringList families = QFontDatabase::families();
    return families;
}
} // namespace

int FontCount() {
    Families() = QFontDatabase::families();
    return static_cast<int>(Families().size());
}

String Font(int index) {
    const QStringList& families = Families();
    if (index < 0 || index >= families.size()) throw OutOfBoundsException();
    return FromQString(families.at(index));
}
