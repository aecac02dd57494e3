/*
 * Turns one history entry into a wrapped label and gives the list item the height that label
 * needs. OnMade resolves the text and measures it once, and RefreshItemSize can measure it again
 * at the same fixed width.
 */
#include "debug/panels/FPanelHistoryItem.h"

#include "text/FLoc.h"

namespace game {

FPanelHistoryItem::FPanelHistoryItem(engine::Vector2 size, FPanelHistoryItemData data)
    : cItemWidth(size.x), mSize(size), mItemData(std::move(data)) {}

std::string FPanelHistoryItem::DisplayText() const {
    const std::string sender = mItemData.SenderLocalized ? text::FLoc::GetString(mItemData.Sender) : mItemData.Sender;
    const std::string line = mItemData.Localized ? text::FLoc::GetString(mItemData.Text) : mItemData.Text;
    // Tested after the lookup, so a sender whose localized text is empty also yields the bare
    // line, without the chat format.
    if (sender.empty()) return line;
    return text::FLoc::Format(cChatFormat, sender, line);
}

void FPanelHistoryItem::OnMade() {
    FUIScrollListItem::OnMade();
    mTextDisplay = engine::Make<text::FLabel>(std::string(), std::string(cFontStyle), std::string(), cPointSize, false,
                                              true, false);
    mTextDisplay->SetParent(this);
    mTextDisplay->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    mTextDisplay->SetText(DisplayText());
    mTextDisplay->SetColor(mItemData.TextColor);
    mTextDisplay->SetWrap(true);
    // Wrapping and its width are set before TextHeight is read, since the height depends on them.
    mTextDisplay->SetClipWidth(cItemWidth);
    // Docked at the full size first, so that it wraps at the item's width, then at the height it wrapped to.
    mTextDisplay->DockInside(this, ui2d::InnerDock::TopLeft, mSize);
    mTextDisplay->DockInside(this, ui2d::InnerDock::TopLeft, cItemWidth, mTextDisplay->TextHeight());
    RefreshItemSize();
}

void FPanelHistoryItem::RefreshItemSize() {
    // An empty text is given zero height explicitly and not measured, so the entry takes no room.
    const float height = mTextDisplay->Text().empty() ? 0.0f : mTextDisplay->TextHeight();
    mTextDisplay->DockInside(this, ui2d::InnerDock::TopLeft, cItemWidth, height);
    SetItemSize({cItemWidth, height});
}

}  // namespace game
