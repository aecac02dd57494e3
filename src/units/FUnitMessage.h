#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

class FUnit;

/// A word one unit says to another: a tile telling its units that someone arrived, a plate triggering a door, a
/// boss ordering its minions. Delivered at once; the recipient answers whether it handled it.
struct FUnitMessage {
    int SenderID = -1;
    int RecipientID = -1;
    std::string Message;
    /// Free text; the marks "NoReveal" and "Forwarded" are found by substring.
    std::string Data;

    bool DataHas(std::string_view mark) const { return Data.find(mark) != std::string::npos; }
};

/// A unit that the world must show the player before it hands the unit the message.
struct FUnitTriggerRevealDesc {
    engine::Ref<FUnit> Unit;
    std::string Message;
};

/// A removal the room carries out once `Delay` seconds of game time have passed since `Time`.
struct FUnitToRemove {
    engine::Ref<FUnit> Unit;
    float Delay = 0;
    float Time = 0;
};

/// A collected item floating over its collector until `ShowUntil` (world game time), then shrinking away.
struct FFloatyLoots {
    engine::Weak<FUnit> Unit;
    float ShowUntil = 0;
    bool Despawning = false;
};

/// One attack: for one made, the target's ID (0 without target); for one taken, the attacker's ID.
struct FUnitAttackDesc {
    int ID = 0;
    float Time = 0;
};

}  // namespace game
