#include "hud/pages/FPageInventoryContainer.h"

#include <algorithm>

#include "text/FLoc.h"

namespace game {

namespace {
constexpr float cElementBorders = -1.0f;
/// A plate of its own: the black square is the dimmers' and stood flat and unfinished under the titles.
constexpr std::string_view cTitlePlate = "SectionTitlePlate.png";
/// How far the slots stand below the frame's middle.
constexpr float cGridDrop = 4.0f;
}  // namespace

FPageInventoryContainer::FPageInventoryContainer(std::string name, std::string titleLoc)
    : FNode(std::move(name)), mTitleLoc(std::move(titleLoc)) {}

void FPageInventoryContainer::OnMade() {
    FNode::OnMade();
    mBorder = engine::Make<ui2d::FSlicedSprite>(Name + ".Border", "DialogBorder001.png", cElementBorders);
    mBorder->SetParent(this);
    mTitleBackground =
        engine::Make<ui2d::FSlicedSprite>(Name + ".TitleBackground", std::string(cTitlePlate), cElementBorders);
    mTitleBackground->SetParent(this);
    mTitle =
        engine::Make<text::FLabel>(Name + ".Title", "DefaultStyle", text::FLoc::GetString(mTitleLoc), cTitlePointSize);
    mTitle->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mTitle->SetParent(this);
    mGrid = engine::Make<FUIScrollListGrid>(Name + ".Grid", engine::Vector2{0.0f, 0.0f}, engine::Vector2{0.0f, 0.0f},
                                            false);
    mGrid->SetParent(this);
}

void FPageInventoryContainer::Layout(engine::Vector2 size, engine::Vector2 gridSize, engine::Vector2 titleSize,
                                     engine::Vector2 itemSize,
                                     const std::vector<engine::Ref<FUIScrollListItem>>* items) {
    mSize = size;
    mBorder->DockInside(this, ui2d::InnerDock::Center, size);
    // The plate straddles the frame's top edge, its foot no lower than the slots' top: half inside the frame it
    // covered the top of the first slots. The slots sit a little below the middle, so that the plate need not rise
    // into the gap to the section above.
    const float gridTop = (size.y - gridSize.y) / 2.0f + cGridDrop;
    const float raise = std::max(titleSize.y / 2.0f, titleSize.y - gridTop);
    mTitleBackground->DockInside(this, ui2d::InnerDock::TopLeft, titleSize, {titleSize.y / 2.0f, raise});
    mTitle->DockInside(mTitleBackground.Get(), ui2d::InnerDock::Center, titleSize);
    mGrid->DockInside(this, ui2d::InnerDock::Center, gridSize, {0.0f, -cGridDrop});
    if (!items) return;
    mGrid->RemoveItems(true);
    mGridItems.clear();
    mGrid->UpdateSizes(gridSize, itemSize);
    for (const auto& item : *items) {
        mGrid->AddItem(item.Get());
        mGridItems.push_back(item);
    }
    mGrid->LayoutListContents();
}

}  // namespace game
