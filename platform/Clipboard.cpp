// Clipboard.cpp — plain text through Qt's clipboard, with the line ends other programs use.
#include "platform/Clipboard.h"

#include "platform/TextMimeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool Clipboard::TextAvailable() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && HasText(*data);
}

String Clipboard::Text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? TakeText(*data) : String();
}

void Clipboard::setText(StringView text) {
    auto* data = new QMimeData; // the clipboard takes it
    PutText(*data, text);
    QGuiApplication::clipboard()->setMimeData(data);
}
