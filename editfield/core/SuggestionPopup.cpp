// SuggestionPopup.cpp — the installed popup factory.
#include "editfield/core/SuggestionPopup.h"

namespace {
// Function-local static: one factory for the process, created on first use and empty until
// setFactory, which New reads without copying it.
SuggestionPopup::Factory& CurrentFactory() {
    static SuggestionPopup::Factory factory;
    return factory;
}
} // namespace

void SuggestionPopup::setFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

std::shared_ptr<SuggestionPopup> SuggestionPopup::New() {
    const auto& factory = CurrentFactory();
    // An empty factory gives nil rather than calling an empty function.
    return factory ? factory() : nullptr;
}
