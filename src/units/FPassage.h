#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/FPlayerStartParams.h"

namespace game {

class FUnit;
struct FUnitMessage;

/// Where a passage to another map (a pool, a pipe) leads: its "LeadsTo" as a world name and an entry of it, and
/// how the player arrives there.
struct FPassage {
    /// The sound set both kinds of passage play as the player comes out at the far end.
    static constexpr std::string_view cArrivalSound = "Corwin_Pipe_Out";

    std::string Map;
    FPlayerStartParams StartParams;

    /// The passage's destination; nothing when "LeadsTo" is empty, and a warning naming the passage kind when it
    /// lacks the full stop between world and entry.
    static std::optional<FPassage> Read(const FUnit& passage, std::string_view kindName);
    /// Whether the player may use the passage, perhaps after becoming the character its requirements ask for.
    static bool PlayerMayUse(const FUnit& passage);
    /// How a passage answers a message: nothing when it leaves it to the unit (not "Interact", or the player may
    /// not use it), else handled, with the player when the player sent it.
    static std::optional<FUnit*> Interaction(const FUnit& passage, const FUnitMessage& m);
    /// Whether the world change to the map goes ahead: the catalogue knows the map and it is not the world itself,
    /// whose own transition keeps the player in place.
    static bool LeavesTheWorld(const std::string& map);
};

}  // namespace game
