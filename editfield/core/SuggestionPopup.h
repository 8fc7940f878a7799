// SuggestionPopup.h — the completion popup as the field knows it. The popup's window lives in a
// library above the field's, so the field only sees this face of it and gets new popups from a
// factory that the application installs at start-up. Popup and field talk only through messages
// whose type and sender are the popup itself (its MessageObject), sent synchronously.
#pragma once
#include "text/Message.h"

#include <functional>
#include <memory>

/// The kind codes (info key 1) of the popup's messages.
enum SuggestionMessageCode {
    kSuggestionCancelled = 1,      /// key 2: bool, whether the field takes the focus back
    kSuggestionOptionsRequest = 2, /// the receiver answers under key 3 before the send returns
    kSuggestionKeyTyped = 3,       /// key 2: String, the key as the field's key handling takes it
    kSuggestionSubmitted = 4,      /// key 2: String, the chosen option (possibly empty)
};

class SuggestionPopup : public std::enable_shared_from_this<SuggestionPopup> {
public:
    using Factory = std::function<std::shared_ptr<SuggestionPopup>()>;

    virtual ~SuggestionPopup() = default;

    /// Installs the maker of new popups; an empty one leaves fields without a popup.
    static void setFactory(Factory factory);
    /// A new, hidden popup from the installed factory; nil when none is installed.
    [[nodiscard]] static std::shared_ptr<SuggestionPopup> New();

    /// Asks for the options and, when there are any, lists them and opens at the screen point
    /// (x, y) with the keyboard focus; without options it stays hidden and sends nothing more.
    virtual void show(int x, int y) = 0;
    /// True from a show that found options until the popup has sent its closing message.
    [[nodiscard]] virtual bool IsOpen() const = 0;

    /// The popup as the type and sender of its messages. Always this base's address, so that the
    /// identity the field registers for is the one the popup sends with.
    [[nodiscard]] MessageObject AsMessageObject() { return shared_from_this(); }
};
