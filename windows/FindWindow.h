// FindWindow.h — the find and replace window, and the find state behind it. The texts, the two
// options, the terms used so far and the window's last place belong to the class, not to a
// window: they live from start-up to exit, so Find Next and the replace commands work with the
// window closed, and a window opened again shows everything as the last one left it. The
// operations act on the editor field that last had the focus.
#pragma once
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Window.h"

#include <QPointer>

#include <vector>

class FindWindow : public Window {
    Q_OBJECT

public:
    /// Builds the window from its stored layout, hidden; Instance is the way to get one.
    FindWindow();
    ~FindWindow() override;

    /// The one window: the open one, or a new one, built and shown, when none is open.
    [[nodiscard]] static FindWindow* Instance();

    virtual void Layout();
    virtual void CreateControls();

    // ---- Controls, in creation (and tab) order ------------------------------------------------
    [[nodiscard]] Label* StaticText1() const;
    [[nodiscard]] Label* StaticText2() const;
    [[nodiscard]] ComboBox* txtToFind() const;
    [[nodiscard]] ComboBox* txtToReplace() const;
    [[nodiscard]] CheckBox* ignoreCase() const;
    [[nodiscard]] CheckBox* wrapAround() const;
    [[nodiscard]] PushButton* btnReplaceAll() const;
    [[nodiscard]] PushButton* btnReplace() const;
    [[nodiscard]] PushButton* btnReplaceAndFind() const;
    [[nodiscard]] PushButton* btnNext() const;
    [[nodiscard]] Label* results() const;

    // ---- Class-level operations on ScriptEditField::CurrentFocusedField ----------------------------
    /// Selects the next occurrence of the find text after the selection, with the current options.
    /// False for a miss (beep; "Not Found" while the window is open), for an empty find text while
    /// the window is open (beep only) and when no field has had the focus (silent).
    static bool findNext();
    /// Replaces the selection (or inserts at the caret) with the replacement text, as one undo step.
    static void replace();
    /// replace, then findNext.
    static void replaceAndFind();

    // ---- Class-level state, readable for the menus and for tests ----------------------------------
    [[nodiscard]] static const String& LastSearchTerm() noexcept { return lastSearchTerm; }
    [[nodiscard]] static const String& LastReplaceTerm() noexcept { return lastReplaceTerm; }
    [[nodiscard]] static bool LastIgnoreCase() noexcept { return lastIgnoreCaseValue; }
    [[nodiscard]] static bool LastWrapAround() noexcept { return lastWrapAroundValue; }
    /// Every distinct term used since start-up, in the order of first use.
    [[nodiscard]] static const std::vector<String>& FindTerms() noexcept { return findTerms; }
    [[nodiscard]] static const std::vector<String>& ReplaceTerms() noexcept { return replaceTerms; }
    /// The open window, or nil.
    [[nodiscard]] static FindWindow* CurrentWindow() noexcept { return CurrentFindWindow.data(); }
    /// Back to the state at start-up: empty texts and lists, both options on, no place yet.
    static void ReleaseSharedState();

protected:
    void _CreateControls0();

    void txtToFind_TextChanged();
    void txtToReplace_TextChanged();
    void ignoreCase_Action();
    void wrapAround_Action();
    void btnReplaceAll_Action();
    void btnReplace_Action();
    void btnReplaceAndFind_Action();
    void btnNext_Action();

    void Event_Open() override;
    void Event_Close() override;
    /// Escape closes the window, as it does a tool window on this desktop.
    void keyPressEvent(QKeyEvent* event) override;

    /// `ignoreCase`, `wrapAround` as given; `startOffset` < 0 means the end of the selection. The
    /// offset of the occurrence selected, -1 for a miss.
    static int findNext(bool ignoreCase, bool wrapAround, bool redraw, int startOffset);
    /// Replaces every occurrence from the top, once each, as one undo group.
    static void replaceAll();
    static void addFindTerm();
    static void addReplaceTerm();

private:
    /// The menu commands this window answers while it is in front, so that they keep working,
    /// and Close, which closes it.
    void AddMenuHandlers();
    /// Copies the check boxes into the options and clears the result, when a window is open.
    static void TakeWindowOptions();

    static String lastSearchTerm;
    static String lastReplaceTerm;
    static std::vector<String> findTerms;
    static std::vector<String> replaceTerms;
    static QPointer<FindWindow> CurrentFindWindow;
    static bool lastIgnoreCaseValue;
    static bool lastWrapAroundValue;
    static int lastLeft; /// -1 until a window has been closed
    static int lastTop;
};
