#pragma once

#include "menus/widgets/FUIScrollList.h"
#include "menus/widgets/FUIScrollbar.h"

namespace game {

/// Items left to right in rows that wrap at the list's width, rows from the top down: the inventory grids. It
/// does not clip and may scroll both ways, since a single item wider than the grid widens it.
class FUIScrollListGrid : public FUIScrollList {
public:
    std::string_view ClassName() const override { return "FUIScrollListGrid"; }

    /// x is the gap between items of a row, y the gap between rows.
    engine::Vector2 GridMargin{0.0f, 0.0f};
    /// Its y is the wheel step.
    engine::Vector2 MouseScrollIncrement{0.0f, cMouseWheelStep};
    FUIScrollbar* Scrollbar() const { return mScrollbar.Get(); }

    void LayoutListContents() override;
    void UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) override;
    void ScrollToIndex(int index, bool center) override;
    /// The scroll range that shows the item, counting the items as one column of their own heights.
    float GetMinScrollYToShowIndex(int index);
    float GetMaxScrollYToShowIndex(int index);
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIScrollListGrid(std::string name, engine::Vector2 listSize, engine::Vector2 defaultItemSize,
                      bool allocateScrollBar);
    void OnMade() override;

private:
    float OwnHeightsOf(int from, int to) const;

    bool mAllocateScrollBar;
    engine::Ref<FUIScrollbar> mScrollbar;
};

}  // namespace game
