// TabOrder.cpp — stored tab indexes turned into Qt's focus chain, and the Tab step that passes
// over controls out of sight.
#include "platform/TabOrder.h"

#include <algorithm>

void TabOrder::Add(QWidget* control) {
    mEntries.push_back(Entry{control, -1});
}

void TabOrder::setTabIndex(QWidget* control, int tabIndex) {
    // Every entry for this control is updated; a control never added is ignored.
    for (Entry& e : mEntries)
        if (e.control == control) e.tabIndex = tabIndex;
}

int TabOrder::TabIndex(const QWidget* control) const {
    for (const Entry& e : mEntries)
        if (e.control == control) return e.tabIndex;
    return -1;
}

void TabOrder::Apply() const {
    struct Keyed {
        QWidget* control;
        int key;
        std::size_t made;
    };
    std::vector<Keyed> order;
    // `inherited` holds the last explicit index seen in creation order, so a control without one
    // sorts right after the control made before it. Controls made before any indexed one keep -1
    // and come first. A deleted control (null QPointer) is left out but still passes its index on.
    int inherited = -1;
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& e = mEntries[i];
        if (e.tabIndex >= 0) inherited = e.tabIndex;
        if (e.control) order.push_back(Keyed{e.control.data(), e.tabIndex >= 0 ? e.tabIndex : inherited, i});
    }
    // A stable sort keeps creation order among equal keys.
    std::stable_sort(order.begin(), order.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].control, order[i].control);
}

QWidget* TabOrder::Next(QWidget* window, QWidget* area, QWidget* from, bool forward) {
    // With no `from`, the walk starts at the window itself.
    if (from == nullptr) from = window;
    const auto takesTab = [window, area](QWidget* w) {
        if (w == nullptr || w->window() != window || !w->isEnabled() || !w->isVisibleTo(window)) return false;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() != nullptr) return false;
        if (area == nullptr || !area->isAncestorOf(w)) return true;
        const QRect shown(w->mapTo(area, QPoint(0, 0)), w->size());
        return shown.intersects(area->rect());
    };
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // After going round the whole chain or off its end, the search falls back to `from`
        // itself, but only if it takes Tab.
        if (w == nullptr || w == from) return takesTab(from) ? from : nullptr;
        if (takesTab(w)) return w;
    }
}
