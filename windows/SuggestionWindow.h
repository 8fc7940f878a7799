// SuggestionWindow.h — the completion popup: a small list without title bar at the caret of an
// editor field, filled with the field's completion options. Arrows move in it; Tab, Return,
// Enter, Space or a click take the selected word; Escape, Backspace and Delete dismiss it; any
// other key goes on to the field, after which the list is filled again. It reaches the field
// only through messages whose type and sender are the popup, and sends exactly one closing
// message (submitted or cancelled) in its life.
//
// Ownership: the popup is held by shared_ptr (the field, the message registry and its messages
// hold it as a message object) and never deletes itself. While it is open it holds itself, and
// lets go once its timer has closed it; the last holder's release deletes it from the event loop,
// since that release may come from inside one of its own handlers.
#pragma once
#include "editfield/core/SuggestionPopup.h"
#include "platform/Strings.h"

#include <QWidget>

#include <memory>
#include <vector>

class Listbox;
class Message;
class Timer;

class SuggestionWindow : public QWidget, public SuggestionPopup {
    Q_OBJECT

public:
    /// A new hidden popup, with the stored size 120 x 300 and its timer off.
    [[nodiscard]] static std::shared_ptr<SuggestionWindow> Create();
    ~SuggestionWindow() override;
    SuggestionWindow(const SuggestionWindow&) = delete; // known to the field by its identity
    SuggestionWindow& operator=(const SuggestionWindow&) = delete;

    /// The factory the application installs for every editor field.
    [[nodiscard]] static std::shared_ptr<SuggestionPopup> NewPopup() { return Create(); }

    void show(int x, int y) override;
    [[nodiscard]] bool IsOpen() const override { return mShown && !optionSubmitted; }

    [[nodiscard]] Listbox* optionList() const noexcept { return mOptionList; }
    [[nodiscard]] Timer* Timer1() const noexcept { return mTimer1.get(); }
    /// The popup's frame on the screen, as last set.
    [[nodiscard]] int Left() const noexcept { return mLeft; }
    [[nodiscard]] int Top() const noexcept { return mTop; }
    [[nodiscard]] int Width() const noexcept { return mWidth; }
    [[nodiscard]] int Height() const noexcept { return mHeight; }

    static constexpr int kDefaultRowHeight = 14;
    static constexpr int kStoredWidth = 120;
    static constexpr int kStoredHeight = 300;
    static constexpr int kClosingDelayMs = 10;

protected:
    /// True consumes the key; False lets the list act on it (the arrows).
    virtual bool optionList_KeyDown(const String& key);
    virtual bool optionList_CellClick(int row, int column, int x, int y);
    virtual void optionList_LostFocus();
    virtual void Timer1_Action();

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A close that is not the popup's own (a click outside it, the application going inactive)
    /// counts as losing the focus.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SuggestionWindow();

    void loadSuggestions(const std::vector<String>* options);
    void submit(const String& text);
    void cancel(bool refocus);
    void StartTimer();
    /// A new message from this popup with kind `code`; nil once nobody holds the popup.
    [[nodiscard]] std::shared_ptr<Message> NewMessage(SuggestionMessageCode code);
    /// Sends an options request and gives the options answered (the field's current ones).
    [[nodiscard]] std::shared_ptr<class AutocompleteOptions> RequestOptions();
    void setFrame(int left, int top, int width, int height);
    /// Closes the window and lets go of the popup's hold on itself.
    void closeNow();

    Listbox* mOptionList = nullptr; /// a child, fills the window
    std::unique_ptr<Timer> mTimer1;
    bool optionSubmitted = false;           /// the one closing message has been sent
    bool mShown = false;                    /// show found options and opened the popup
    bool mClosing = false;                  /// the popup's own close is under way
    std::shared_ptr<SuggestionPopup> mSelf; /// set while open, so the popup outlives its holders
    int mLeft = 0;
    int mTop = 0;
    int mWidth = kStoredWidth;
    int mHeight = kStoredHeight;
};
