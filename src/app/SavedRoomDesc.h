#pragma once

#include <string>

namespace game {

/// A room the player has entered, as a save slot remembers it: its identifier ("world|room") and the entrance by
/// which the player came in last, where a room being built again puts the player.
struct SavedRoomDesc {
    std::string ID;
    int EntranceUsed = 0;

    bool operator==(const SavedRoomDesc&) const = default;
};

}  // namespace game
