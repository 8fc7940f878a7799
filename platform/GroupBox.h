// GroupBox.h — the framework's group box: a captioned frame that other controls sit in.
#pragma once
#include "platform/Strings.h"

#include <QGroupBox>

class GroupBox : public QGroupBox {
public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

    [[nodiscard]] String Caption() const;
    void setCaption(StringView caption);
};
