/*
 * Places items in wrapping rows and scrolls them with an optional vertical scrollbar.
 * LayoutListContents works from the default list size, not from the node's current extents, so
 * UpdateSizes must come before it when the window changes. The index-based scrolling does not look
 * at the rows: it adds up item heights as if each item had a row of its own.
 */
#include "menus/widgets/FUIScrollListGrid.h"

#include <algorithm>

#include "menus/widgets/FUIScrollListItem.h"
#include "menus/widgets/FUIScrollbar.h"
#include "ui2d/FDimNode.h"

namespace game {

namespace {
constexpr float cScrollbarWidth = FUIScrollbar::cDefaultButtonSizeMobile.x;
}  // namespace

FUIScrollListGrid::FUIScrollListGrid(std::string name, engine::Vector2 listSize, engine::Vector2 defaultItemSize,
                                     bool allocateScrollBar)
    : FUIScrollList(std::move(name), listSize, defaultItemSize), mAllocateScrollBar(allocateScrollBar) {}

void FUIScrollListGrid::OnMade() {
    FUIScrollList::OnMade();
    if (!mAllocateScrollBar) return;
    mScrollbar =
        engine::Make<FUIScrollbar>(Name + ".scrollbar", this, engine::Vector2(cScrollbarWidth, mDefaultListSize.y));
    // The bar becomes a child of the list and not of the container, so it stays in place while the
    // items scroll.
    DockScrollbar(*mScrollbar, false, cScrollbarWidth);
}

void FUIScrollListGrid::LayoutListContents() {
    BeginLayout();
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f, maxRight = 0.0f;
    for (std::size_t i = 0; i < mListItems.size(); ++i) {
        const engine::Vector2 size = SizeOf(*mListItems[i]);
        mListItems[i]->DockInside(mListContainer.Get(), ui2d::InnerDock::TopLeft, size, {x, -y});
        const float right = x + size.x;
        maxRight = std::max(maxRight, right);
        rowHeight = std::max(rowHeight, size.y);
        // Stops before the wrap test, so that `y` and `rowHeight` still describe the last row when
        // the container's height is computed.
        if (i + 1 == mListItems.size()) break;
        // The wrap is decided by looking ahead. At width 100 with gaps of 10 and items 40 wide,
        // the second starts at 50 and ends at 90; the third would end at 140 and goes to a new
        // row. An item wider than the grid is placed at x = 0 without another test.
        const float nextWidth = SizeOf(*mListItems[i + 1]).x;
        x = right + GridMargin.x;
        // An item that ends exactly at the grid's width stays on the row.
        if (nextWidth + x > mDefaultListSize.x) {
            y += rowHeight + GridMargin.y;
            x = 0.0f;
            rowHeight = 0.0f;
        }
    }
    mListContainer->DockInside(this, ui2d::InnerDock::TopLeft, std::max(mDefaultListSize.x, maxRight),
                               std::max(mDefaultListSize.y, y + rowHeight));
    MarkDirtyRecursive();
}

void FUIScrollListGrid::UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) {
    FUIScrollList::UpdateSizes(defaultListSize, defaultListItemSize);
    if (mScrollbar) mScrollbar->UpdateSize({cScrollbarWidth, defaultListSize.y});
}

float FUIScrollListGrid::OwnHeightsOf(int from, int to) const {
    float sum = 0.0f;
    // Covers `from` up to but not including `to`, held within the list, so the range after the
    // last item sums to 0.
    for (int i = std::max(from, 0); i < std::min(to, NumItems()); ++i)
        sum += mListItems[static_cast<std::size_t>(i)]->ItemSize().y;
    return sum;
}

float FUIScrollListGrid::GetMinScrollYToShowIndex(int index) {
    return GetMinScrollY() + (index > 0 ? OwnHeightsOf(0, index) : 0.0f);
}

float FUIScrollListGrid::GetMaxScrollYToShowIndex(int index) {
    return GetMaxScrollY() - OwnHeightsOf(index + 1, NumItems());
}

// Without `center`, moves only as far as needed. Take a window of 100, three items 60 high and a
// scroll range of 0 to 80: for index 1, min is 60 and max is 20. Positions from 20 to 60 stay,
// larger ones go to 60 and smaller ones to 20; centring gives 40. An item taller than the window
// goes to min, which shows its top.
void FUIScrollListGrid::ScrollToIndex(int index, bool center) {
    FUIScrollListItem* item = GetItem(index);
    if (!item) return;
    const float min = GetMinScrollYToShowIndex(index);
    const float max = GetMaxScrollYToShowIndex(index);
    const float current = ScrollPosition().y;
    float target = current;
    if (center)
        target = (min + max) / 2;
    else if (current > min || item->ItemSize().y > ScrollNodeHeight())
        target = min;
    else if (current < max)
        target = max;
    if (target != current) SetScrollPosition(ScrollPosition().x, target);
}

void FUIScrollListGrid::HandleUpdate() {
    FScrollNode::HandleUpdate();
    WheelAndScrollbar(mScrollbar.Get(), false, MouseScrollIncrement.y);
}

}  // namespace game
