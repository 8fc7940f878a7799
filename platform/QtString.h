// QtString.h — the one crossing between our character strings and Qt's UTF-16 strings.
#pragma once
#include "platform/Strings.h"

#include <QList>
#include <QString>

[[nodiscard]] inline QString ToQString(StringView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
[[nodiscard]] inline String FromQString(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return String(ucs4.begin(), ucs4.end());
}
