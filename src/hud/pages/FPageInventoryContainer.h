#pragma once

#include <string>
#include <vector>

#include "menus/widgets/FUIScrollListGrid.h"
#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

/// A titled section of the inventory tab: a frame with its title on a brass name plate across the top edge and a row
/// of items inside.
class FPageInventoryContainer final : public ui2d::FNode {
public:
    static constexpr float cTitlePointSize = 16.0f;

    std::string_view ClassName() const override { return "FPageInventoryContainer"; }

    /// Places the frame, the title and the grid; with items, the grid's old items make way for these, in order.
    void Layout(engine::Vector2 size, engine::Vector2 gridSize, engine::Vector2 titleSize, engine::Vector2 itemSize,
                const std::vector<engine::Ref<FUIScrollListItem>>* items);

    const std::vector<engine::Ref<FUIScrollListItem>>& GridItems() const { return mGridItems; }
    FUIScrollListGrid* Grid() const { return mGrid.Get(); }
    text::FLabel* Title() const { return mTitle.Get(); }
    ui2d::FSlicedSprite* TitleBackground() const { return mTitleBackground.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageInventoryContainer(std::string name, std::string titleLoc);
    void OnMade() override;

private:
    std::string mTitleLoc;
    engine::Vector2 mSize{0.0f, 0.0f};
    engine::Ref<ui2d::FSlicedSprite> mBorder;
    engine::Ref<ui2d::FSlicedSprite> mTitleBackground;
    engine::Ref<text::FLabel> mTitle;
    engine::Ref<FUIScrollListGrid> mGrid;
    std::vector<engine::Ref<FUIScrollListItem>> mGridItems;
};

}  // namespace game
