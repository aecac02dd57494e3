#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FPlayerStats.h"
#include "core/FXmlElement.h"
#include "data/FLootDesc.h"
#include "math/FLootNode.h"
#include "math/FRandom.h"

namespace game {

using FLootTableManagerBase = math::ILootTableManager<FPlayerStats, FLootDescRef>;
using FLootNode = math::FLootNode<FPlayerStats, FLootDescRef>;

/// A named loot table: what a unit drops, a chest gives or a quest rewards. Its element is its root, a node that
/// runs every child.
class FLootTable {
public:
    explicit FLootTable(FLootTableManagerBase& manager);

    /// The name, then the root node's counts, conditions and children.
    bool LoadXml(const core::FXmlElement& element);
    /// Rolls the table against the statistics and appends what it yields; blank choices yield nothing.
    void Evaluate(const FPlayerStats& stats, std::vector<FLootDescRef>& results, math::FRandom& random) const;

    const std::string& Name() const { return mName; }
    FLootNode& Root() const { return *mRoot; }

private:
    std::string mName;
    std::unique_ptr<FLootNode> mRoot;
};

}  // namespace game
