#pragma once

#include "menus/widgets/FUIScrollList.h"
#include "menus/widgets/FUIScrollbar.h"

namespace game {

/// A column of items from the top down that scrolls up and down, clipped to its window, with an optional
/// scrollbar along its right edge: every list of the menu pages, dialogs and debug panels.
class FUIScrollListVertical : public FUIScrollList {
public:
    std::string_view ClassName() const override { return "FUIScrollListVertical"; }

    /// Its y is the gap between consecutive items; its x is not used.
    engine::Vector2 ItemMargin{0.0f, 0.0f};
    FUIScrollbar* Scrollbar() const { return mScrollbar.Get(); }

    void LayoutListContents() override;
    void UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) override;
    void ScrollToIndex(int index, bool center) override;
    /// The scroll y that shows the item: its centre, or its bottom edge, at the list's centre.
    float GetScrollToItemY(int index, bool centerItem);
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIScrollListVertical(std::string name, engine::Vector2 defaultListSize, float defaultItemHeight,
                          bool allocateScrollBar);
    void OnMade() override;

private:
    bool mAllocateScrollBar;
    engine::Ref<FUIScrollbar> mScrollbar;
};

}  // namespace game
