/*
 * Lays items out in one row and scrolls it sideways, with vertical scrolling switched off. The
 * layout sets the container's width, and GetScrollToItemX measures against that width, so
 * LayoutListContents must run after items change and before a jump to an index. Jumps also end any
 * glide, while the wheel and the scrollbar's visibility are handled every frame.
 */
#include "menus/widgets/FUIScrollListHorizontal.h"

#include <algorithm>

#include "menus/widgets/FUIScrollListItem.h"
#include "menus/widgets/FUIScrollbar.h"
#include "ui2d/FDimNode.h"

namespace game {

namespace {
// The vertical scrollbar's button height, which this form reserves below its items.
constexpr float cScrollbarHeight = FUIScrollbar::cDefaultButtonSizeMobile.y;
}  // namespace

// The default item height leaves room for a scrollbar whether or not one is allocated. UpdateSizes
// takes its item size as given, so its caller has to subtract that room itself.
FUIScrollListHorizontal::FUIScrollListHorizontal(std::string name, engine::Vector2 defaultListSize,
                                                 float defaultItemWidth, bool allocateScrollBar)
    : FUIScrollList(std::move(name), defaultListSize, {defaultItemWidth, defaultListSize.y - cScrollbarHeight}),
      mAllocateScrollBar(allocateScrollBar) {
    ClipToExtents = true;
    SetCanScrollY(false);
}

void FUIScrollListHorizontal::OnMade() {
    FUIScrollList::OnMade();
    if (!mAllocateScrollBar) return;
    mScrollbar = engine::Make<FUIHorizontalScrollbar>(Name + ".scrollbar", this,
                                                      engine::Vector2(mDefaultListSize.x, cScrollbarHeight));
    DockScrollbar(*mScrollbar, true, cScrollbarHeight);
}

void FUIScrollListHorizontal::LayoutListContents() {
    BeginLayout();
    float across = 0.0f;
    for (std::size_t i = 0; i < mListItems.size(); ++i) {
        FUIScrollListItem& item = *mListItems[i];
        // Gaps go between items only: three items 50 wide with gaps of 10 start at 0, 60 and 120,
        // and the row is 170 wide.
        if (i > 0) across += ItemMargin.x;
        const engine::Vector2 size = SizeOf(item);
        item.DockInside(mListContainer.Get(), ui2d::InnerDock::TopLeft, size, {across, 0.0f});
        across += size.x;
    }
    mListContainer->DockInside(this, ui2d::InnerDock::TopLeft, std::max(mDefaultListSize.x, across),
                               mDefaultListSize.y);
    MarkDirtyRecursive();
}

void FUIScrollListHorizontal::UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) {
    FUIScrollList::UpdateSizes(defaultListSize, defaultListItemSize);
    if (mScrollbar) mScrollbar->UpdateSize({defaultListSize.x, cScrollbarHeight});
}

// For those three items and index 1, the walk from the right passes the last item (0 to 50) and a
// gap, and reaches the middle one at 60 to 110. Centred, the target is 85 - 85 = 0; otherwise it
// is 60 - 85 = -25.
float FUIScrollListHorizontal::GetScrollToItemX(int index, bool centerItem) {
    if (!GetItem(index)) return 0.0f;
    // Distances are measured back from the last item's right edge, since a larger x shows more of the left.
    const float content = ScrollNodeWidth();
    float start = 0.0f;
    float target = 0.0f;
    for (int i = NumItems() - 1; i >= index; --i) {
        if (i < NumItems() - 1) start += ItemMargin.x;
        const float end = start + SizeOf(*mListItems[static_cast<std::size_t>(i)]).x;
        if (i == index) target = centerItem ? (start + end) / 2 - content / 2 : start - content / 2;
        start = end;
    }
    // Items near either end cannot reach the centre without showing empty space, so the result is
    // held within the scroll range.
    return std::clamp(target, GetMinScrollX(), GetMaxScrollX());
}

void FUIScrollListHorizontal::ScrollToIndex(int index, bool center) {
    // Tested here as well, because the 0 that GetScrollToItemX returns for a bad index is also a
    // valid position and would move the list.
    if (!GetItem(index)) return;
    SetScrollPosition(GetScrollToItemX(index, center), ScrollPosition().y);
    StopScrolling();
}

void FUIScrollListHorizontal::HandleUpdate() {
    FScrollNode::HandleUpdate();
    WheelAndScrollbar(mScrollbar.Get(), true, cMouseWheelStep);
}

}  // namespace game
