// Clipboard.cpp — plain text through Qt's clipboard.
#include "platform/Clipboard.h"

#include "platform/QtString.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool Clipboard::TextAvailable() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

String Clipboard::Text() const {
    return FromQString(QGuiApplication::clipboard()->text());
}

void Clipboard::setText(StringView text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}
