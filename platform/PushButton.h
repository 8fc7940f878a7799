// PushButton.h — the framework's push button: a caption, and Action when it is clicked.
#pragma once
#include "platform/Strings.h"

#include <QPushButton>

#include <functional>

class PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent = nullptr);

    [[nodiscard]] String Caption() const;
    void setCaption(StringView caption);

    std::function<void()> Action;
};
