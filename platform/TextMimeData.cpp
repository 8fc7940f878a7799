// TextMimeData.cpp — line ends converted where text crosses to and from other programs.
#include "platform/TextMimeData.h"

#include "platform/QtString.h"

#include <QByteArray>
#include <QMimeData>

namespace {

/// The text exactly as a field held it, in UTF-8. Other programs offer no such form, so its
/// presence says the text comes from the program itself (this run or another).
const QString kExactTextFormat = QStringLiteral("application/x-kelmiran-text");

} // namespace

void PutText(QMimeData& data, StringView text) {
    data.setText(ToQString(ReplaceLineEndings(text, U"\n")));
    const std::string exact = ToUtf8(text);
    data.setData(kExactTextFormat, QByteArray(exact.data(), static_cast<qsizetype>(exact.size())));
}

bool HasText(const QMimeData& data) {
    return data.hasText() || data.hasFormat(kExactTextFormat);
}

String TakeText(const QMimeData& data) {
    if (data.hasFormat(kExactTextFormat)) {
        const QByteArray exact = data.data(kExactTextFormat);
        return ToUtf32(std::string_view(exact.constData(), static_cast<std::size_t>(exact.size())));
    }
    return ReplaceLineEndings(FromQString(data.text()), U"\r");
}
