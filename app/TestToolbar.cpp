// TestToolbar.cpp — the items in toolbar order, each built in the same steps.
#include "app/TestToolbar.h"

#include "app/local.h"
#include "app/ResourceItems.h"

namespace {

/// The caption every separator carries.
constexpr const char32_t* kSeparatorCaption = U"名称未設定";

// Builds one item in the same steps for every kind and appends it to `bar`; the returned pointer
// is what the caller keeps in its field, while the bar holds the item as well.
std::shared_ptr<ToolButton> MakeItem(Toolbar& bar, StringView name, int style, StringView caption,
                                     const std::shared_ptr<Picture>& icon) {
    auto item = std::make_shared<ToolButton>();
    item->setName(name);
    item->setStyle(style);
    item->setEnabled(true);
    item->setCaption(caption);
    item->setHelpTag(U"");
    // Separators are passed a null icon, and only push buttons take one.
    if (style == ToolButton::kStylePushButton) item->setIcon(icon);
    bar.Append(item);
    return item;
}

} // namespace

// Constructor is virtual, but called from here it runs TestToolbar's own version, since no
// subclass part is built yet.
TestToolbar::TestToolbar(QWidget* parent) : Toolbar(parent) {
    Constructor();
}

void TestToolbar::Constructor() {
    constexpr int push = ToolButton::kStylePushButton;
    constexpr int separator = ToolButton::kStyleSeparator;
    // Each Append goes after the last item, so the order of these calls is the toolbar's
    // left-to-right order.
    SaveItem = MakeItem(*this, U"SaveItem", push, local::kSave(), SaveFileBtn());
    ToolItem1 = MakeItem(*this, U"ToolItem1", separator, kSeparatorCaption, nullptr);
    RedoItem = MakeItem(*this, U"RedoItem", push, local::kRedo(), RedoBtn());
    UndoItem = MakeItem(*this, U"UndoItem", push, local::kUndo(), UndoBtn());
    ToolItem2 = MakeItem(*this, U"ToolItem2", separator, kSeparatorCaption, nullptr);
    CutItem = MakeItem(*this, U"CutItem", push, local::kCut(), CutBtn());
    CopyItem = MakeItem(*this, U"CopyItem", push, local::kCopy(), CopyBtn());
    PasteItem = MakeItem(*this, U"PasteItem", push, local::kPaste(), PasteBtn());
    ToolItem3 = MakeItem(*this, U"ToolItem3", separator, kSeparatorCaption, nullptr);
    FindItem = MakeItem(*this, U"FindItem", push, local::kFind(), SearchBtn());
}
