#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/FLabelDropshadow.h"
#include "ui2d/FNode.h"
#include "ui2d/FSprite.h"

namespace game {

/// One counter of the world map's dungeon row: a collectible's picture over "held/all" of the collectibles it
/// stands for, such as the dungeon's keys or its reward.
class FDungeonItemNode final : public ui2d::FNode {
public:
    static constexpr float cPointSize = 24.0f;

    std::string_view ClassName() const override { return "FDungeonItemNode"; }

    /// The label shows how many of the ids the player holds, "/", and how many there are.
    void UpdateCount();
    /// The picture is a square as wide as the node, the count fills the rest below it.
    void SelfResizeExtents() override;

    ui2d::FSprite* ItemSprite() const { return mItemSprite.Get(); }
    text::FLabelDropshadow* NumLabel() const { return mNumLabel.Get(); }
    const std::vector<std::int32_t>& ItemDBIDs() const { return mItemDBIDs; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    /// Without a picture or ids the node stays empty.
    FDungeonItemNode(std::string name, std::string itemSprite, std::vector<std::int32_t> itemDBIDs);
    void OnMade() override;

private:
    std::string mItemSpriteName;
    engine::Ref<ui2d::FSprite> mItemSprite;
    engine::Ref<text::FLabelDropshadow> mNumLabel;
    std::vector<std::int32_t> mItemDBIDs;
};

}  // namespace game
