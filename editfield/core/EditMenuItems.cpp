// EditMenuItems.cpp — the installed provider and refresher.
#include "editfield/core/EditMenuItems.h"

namespace {

EditMenuItems::Provider& InstalledProvider() {
    static EditMenuItems::Provider provider;
    return provider;
}

std::function<void()>& InstalledRefresher() {
    static std::function<void()> refresher;
    return refresher;
}

} // namespace

namespace EditMenuItems {

void setProvider(Provider provider) {
    InstalledProvider() = std::move(provider);
}

void setMenuRefresher(std::function<void()> refresher) {
    InstalledRefresher() = std::move(refresher);
}

QAction* Item(const String& name) {
    const auto& provider = InstalledProvider();
    return provider ? provider(name) : nullptr;
}

void EnableMenuItems() {
    // A copy, so a refresher that installs another one is not destroyed while it runs.
    const auto refresher = InstalledRefresher();
    if (refresher) refresher();
}

} // namespace EditMenuItems
