#pragma once

#include <functional>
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
    /// The sound sets a passage plays as the player goes in and as the player comes out at the far end, unless
    /// its placement names its own ("EnterSound", "ArrivalSound"), as a stair does.
    static constexpr std::string_view cEnterSound = "Corwin_Pipe_In";
    static constexpr std::string_view cArrivalSound = "Corwin_Pipe_Out";

    std::string Map;
    FPlayerStartParams StartParams;
    std::string EnterSound;

    /// The passage's destination; nothing when "LeadsTo" is empty, and a warning naming the passage kind when it
    /// lacks the full stop between world and entry.
    static std::optional<FPassage> Read(const FUnit& passage, std::string_view kindName);
    /// Whether the player may use the passage, perhaps after becoming the character its requirements ask for.
    static bool PlayerMayUse(const FUnit& passage);
    /// How a passage answers a message: unhandled when it leaves it to the unit (not "Interact", or the player may
    /// not use it), else handled, opening the passage for the player when the player sent it.
    static bool Answer(const FUnit* passage, const FUnitMessage& m, const std::function<void(FUnit& player)>& open);
    /// Whether the world change to the map goes ahead: the catalogue knows the map and it is not the world itself,
    /// whose own transition keeps the player in place.
    static bool LeavesTheWorld(const std::string& map);
};

}  // namespace game
