// QtString.h — the one crossing between our character strings and Qt's UTF-16 strings.
#pragma once
#include "platform/Strings.h"

#include <QList>
#include <QString>

[[nodiscard]] inline QString ToQString(StringView text) {
    // Built by hand: QString::fromUcs4 reads a leading U+FEFF as a byte-order mark and drops it,
    // and text must cross unchanged.
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char32_t c : text) {
        if (c > 0x10FFFF) {
            result.append(QChar(QChar::ReplacementCharacter));
        } else if (QChar::requiresSurrogates(c)) {
            result.append(QChar(QChar::highSurrogate(c)));
            result.append(QChar(QChar::lowSurrogate(c)));
        } else {
            result.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return result;
}
[[nodiscard]] inline String FromQString(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return String(ucs4.begin(), ucs4.end());
}
