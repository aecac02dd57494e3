#pragma once

#include "menus/widgets/FUIScrollList.h"
#include "menus/widgets/FUIScrollbar.h"

namespace game {

/// A row of items from the left that scrolls sideways, clipped to its window, with an optional scrollbar along its
/// bottom edge.
class FUIScrollListHorizontal : public FUIScrollList {
public:
    std::string_view ClassName() const override { return "FUIScrollListHorizontal"; }

    /// Its x is the gap between consecutive items; its y is not used.
    engine::Vector2 ItemMargin{0.0f, 0.0f};
    FUIHorizontalScrollbar* Scrollbar() const { return mScrollbar.Get(); }

    void LayoutListContents() override;
    void UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) override;
    void ScrollToIndex(int index, bool center) override;
    /// The scroll x that shows the item: its centre, or its right edge, at the list's centre.
    float GetScrollToItemX(int index, bool centerItem);
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIScrollListHorizontal(std::string name, engine::Vector2 defaultListSize, float defaultItemWidth,
                            bool allocateScrollBar);
    void OnMade() override;

private:
    bool mAllocateScrollBar;
    engine::Ref<FUIHorizontalScrollbar> mScrollbar;
};

}  // namespace game
