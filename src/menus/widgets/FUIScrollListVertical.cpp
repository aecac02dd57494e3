/*
 * Stacks items from the top down in the list's container and works out the scroll position that
 * brings one of them to the middle. Layout and GetScrollToItemY walk the same sizes and margins,
 * so a change to one has to be made in the other.
 */
#include "menus/widgets/FUIScrollListVertical.h"

#include <algorithm>

#include "menus/widgets/FUIScrollListItem.h"
#include "menus/widgets/FUIScrollbar.h"
#include "ui2d/FDimNode.h"

namespace game {

namespace {
constexpr float cScrollbarWidth = FUIScrollbar::cDefaultButtonSizeMobile.x;
}  // namespace

// The default item width leaves out the scrollbar's 16 units even when no scrollbar is allocated:
// a 400-wide list gets 384-wide items.
FUIScrollListVertical::FUIScrollListVertical(std::string name, engine::Vector2 defaultListSize, float defaultItemHeight,
                                             bool allocateScrollBar)
    : FUIScrollList(std::move(name), defaultListSize, {defaultListSize.x - cScrollbarWidth, defaultItemHeight}),
      mAllocateScrollBar(allocateScrollBar) {
    ClipToExtents = true;
    SetCanScrollX(false);
}

void FUIScrollListVertical::OnMade() {
    FUIScrollList::OnMade();
    if (!mAllocateScrollBar) return;
    mScrollbar =
        engine::Make<FUIScrollbar>(Name + ".scrollbar", this, engine::Vector2(cScrollbarWidth, mDefaultListSize.y));
    DockScrollbar(*mScrollbar, false, cScrollbarWidth);
}

// Items 50 and 70 tall with a margin of 10 start at depths 0 and 60 and end at 130. The container
// is never shorter than the list, so a few items still begin at the top edge.
void FUIScrollListVertical::LayoutListContents() {
    BeginLayout();
    float depth = 0.0f;
    for (std::size_t i = 0; i < mListItems.size(); ++i) {
        FUIScrollListItem& item = *mListItems[i];
        if (i > 0) depth += ItemMargin.y;
        const engine::Vector2 size = SizeOf(item);
        item.DockInside(mListContainer.Get(), ui2d::InnerDock::TopLeft, size, {0.0f, -depth});
        depth += size.y;
    }
    mListContainer->DockInside(this, ui2d::InnerDock::TopLeft, mDefaultListSize.x, std::max(mDefaultListSize.y, depth));
    MarkDirtyRecursive();
}

void FUIScrollListVertical::UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) {
    FUIScrollList::UpdateSizes(defaultListSize, defaultListItemSize);
    if (mScrollbar) mScrollbar->UpdateSize({cScrollbarWidth, defaultListSize.y});
}

// Scroll 0 puts the content's centre at the list's centre. In content 400 tall, an item from 200
// to 300 gives 250 - 200 = 50 when centred and 300 - 200 = 100 by its bottom edge, before
// clamping. An index with no item gives 0.
float FUIScrollListVertical::GetScrollToItemY(int index, bool centerItem) {
    if (!GetItem(index)) return 0.0f;
    const float content = ScrollNodeHeight();
    float top = 0.0f;
    float target = 0.0f;
    for (int i = 0; i <= index; ++i) {
        if (i > 0) top += ItemMargin.y;
        const float bottom = top + SizeOf(*mListItems[static_cast<std::size_t>(i)]).y;
        if (i == index) target = centerItem ? (top + bottom) / 2 - content / 2 : bottom - content / 2;
        top = bottom;
    }
    return std::clamp(target, GetMinScrollY(), GetMaxScrollY());
}

void FUIScrollListVertical::ScrollToIndex(int index, bool center) {
    if (!GetItem(index)) return;
    SetScrollPosition(ScrollPosition().x, GetScrollToItemY(index, center));
    StopScrolling();
}

void FUIScrollListVertical::HandleUpdate() {
    FScrollNode::HandleUpdate();
    WheelAndScrollbar(mScrollbar.Get(), false, cMouseWheelStep);
    MarkDirtyRecursive();
}

}  // namespace game
