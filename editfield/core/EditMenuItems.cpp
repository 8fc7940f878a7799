// EditMenuItems.cpp — the installed provider, refresher and preparer.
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

std::function<void()>& InstalledPreparer() {
    static std::function<void()> preparer;
    return preparer;
}

/// Runs a copy, so a hook that installs another one is not destroyed while it runs.
void RunHook(const std::function<void()>& installed) {
    const auto hook = installed;
    if (hook) hook();
}

} // namespace

namespace EditMenuItems {

void setProvider(Provider provider) {
    InstalledProvider() = std::move(provider);
}

void setMenuRefresher(std::function<void()> refresher) {
    InstalledRefresher() = std::move(refresher);
}

void setMenuPreparer(std::function<void()> preparer) {
    InstalledPreparer() = std::move(preparer);
}

QAction* Item(const String& name) {
    const auto& provider = InstalledProvider();
    return provider ? provider(name) : nullptr;
}

void EnableMenuItems() {
    RunHook(InstalledRefresher());
}

void PrepareMenus() {
    RunHook(InstalledPreparer());
}

} // namespace EditMenuItems
