// TextField.cpp — the text box's settings mapped onto QLineEdit, and its KeyDown event.
#include "platform/TextField.h"

#include "platform/QtColor.h"
#include "platform/QtString.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TextField::TextField(QWidget* parent) : QLineEdit(parent) {}

String TextField::Text() const {
    return FromQString(text());
}

void TextField::setText(StringView text) {
    QLineEdit::setText(ToQString(text));
}

void TextField::setMask(StringView mask) {
    mMask = String(mask);
    if (mMask.empty()) {
        setValidator(nullptr);
        return;
    }
    // Only digit masks are stored in our layouts; each "#" is one optional digit, anything else
    // stands for itself.
    QString pattern;
    for (const char32_t c : mMask)
        pattern += c == U'#' ? QStringLiteral("\\d?") : QRegularExpression::escape(ToQString(String(1, c)));
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void TextField::setTextColor(Color colour) {
    mTextColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Text, ToQColor(colour));
    setPalette(p);
}

void TextField::setBackColor(Color colour) {
    mBackColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(colour));
    setPalette(p);
}

void TextField::setAlignment(int align) {
    mAlignment = align;
    QLineEdit::setAlignment(align == 3   ? Qt::AlignRight | Qt::AlignVCenter
                            : align == 2 ? Qt::AlignHCenter | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
}

void TextField::setLimitText(int limit) {
    mLimitText = limit;
    setMaxLength(limit > 0 ? limit : 32767);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter types "\r" as Return does; handlers tell them apart as Chr(3) and Chr(13).
    const String key = event->key() == Qt::Key_Return  ? String(1, U'\r')
                       : event->key() == Qt::Key_Enter ? String(1, U'\3')
                                                       : FromQString(event->text());
    if (!key.empty() && KeyDown && KeyDown(key)) return;
    QLineEdit::keyPressEvent(event);
}
