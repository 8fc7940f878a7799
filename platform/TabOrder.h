// TabOrder.h — the order in which Tab moves the keyboard focus through a window's controls: by
// each control's stored TabIndex, ties and controls without one in creation order. A control
// without an index of its own keeps the place of the control made before it (a group box's
// contents follow the group box).
#pragma once
#include <QPointer>
#include <QWidget>

#include <vector>

class TabOrder {
public:
    /// Notes a control in creation order, without a TabIndex of its own yet.
    void Add(QWidget* control);
    /// Gives an added control its TabIndex.
    void setTabIndex(QWidget* control, int tabIndex);
    /// The TabIndex `control` was given, -1 for none.
    [[nodiscard]] int TabIndex(const QWidget* control) const;
    /// Links the controls into Qt's focus chain in the order above.
    void Apply() const;

    /// The control that Tab (or Shift+Tab, `forward` False) moves the focus to from `from` within
    /// `window`: the next one in the focus chain that takes the focus by Tab and can be seen.
    /// Controls wholly outside `area` are passed over, as the user could not see where the focus
    /// went. Nil when there is none.
    [[nodiscard]] static QWidget* Next(QWidget* window, QWidget* area, QWidget* from, bool forward);

private:
    struct Entry {
        QPointer<QWidget> control;
        int tabIndex = -1;
    };
    std::vector<Entry> mEntries; /// creation order
};
