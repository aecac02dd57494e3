/*
 * Shows a picture above a "held/all" count, worked out by asking the player's stats about each id.
 * OnMade creates the picture and the label together or not at all, which is why the other methods
 * test just one of them. The text changes only when UpdateCount is called.
 */
#include "hud/pages/FDungeonItemNode.h"

#include <algorithm>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "hud/FUI.h"

namespace game {

FDungeonItemNode::FDungeonItemNode(std::string name, std::string itemSprite, std::vector<std::int32_t> itemDBIDs)
    : FNode(std::move(name)), mItemSpriteName(std::move(itemSprite)), mItemDBIDs(std::move(itemDBIDs)) {}

void FDungeonItemNode::OnMade() {
    FNode::OnMade();
    if (mItemSpriteName.empty() || mItemDBIDs.empty()) {
        // Ids given without a picture are dropped, so ItemDBIDs() is empty whenever the node is.
        mItemDBIDs.clear();
        return;
    }
    mItemSprite = engine::Make<ui2d::FSprite>(Name + ".ItemSprite", mItemSpriteName);
    mItemSprite->SetParent(this);
    mNumLabel =
        engine::Make<text::FLabelDropshadow>(Name + ".NumLabel", "DefaultStyle", "", cPointSize, false, true, false);
    mNumLabel->SetTextColor(FUI::Colors::White(), FUI::Colors::Black());
    mNumLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mNumLabel->SetParent(this);
    UpdateCount();
}

void FDungeonItemNode::UpdateCount() {
    if (!mNumLabel) return;
    const FPlayerStats* stats = FApp::PlayerStats.get();
    // Without player stats the count is 0; two of three ids held gives "2/3".
    const auto held = stats ? std::count_if(mItemDBIDs.begin(), mItemDBIDs.end(),
                                            [stats](std::int32_t dbid) { return stats->HasCollectible(dbid); })
                            : 0;
    mNumLabel->SetText(std::to_string(held) + "/" + std::to_string(mItemDBIDs.size()));
}

void FDungeonItemNode::SelfResizeExtents() {
    FNode::SelfResizeExtents();
    if (!mItemSprite) return;
    const float width = CachedExtents().width;
    const float height = CachedExtents().height;
    // A node 60 by 90 gets a 60 by 60 picture and a 60 by 30 label.
    mItemSprite->DockInside(this, ui2d::InnerDock::Top, {width, width});
    mNumLabel->DockInside(this, ui2d::InnerDock::Bottom, {width, height - width});
}

}  // namespace game
