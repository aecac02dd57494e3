#pragma once

#include <memory>
#include <string>

namespace game {

/// One thing a loot table yields: "Coin", "KeyCard", "Health", "Rocks", "Honey", a kind of collectible with its
/// database number, or the name of a unit prototype that a dying unit drops as a pickup.
struct FLootDesc {
    std::string Name;
    int DBID = -1;
};

/// Results are shared: every roll that reaches one result element yields the same object.
using FLootDescRef = std::shared_ptr<const FLootDesc>;

}  // namespace game
