#pragma once

namespace game {

class FUnit;

/// The machinery of a boss room: the switches and doors that the boss's start data lists as its trigger units.
/// A boss turns every switch back on and brings back whatever has gone from the room when a fight (or a stage of
/// it) begins.
class FBossSwitches {
public:
    /// False for an empty or absent list, or as soon as a listed switch that exists is off; missing units and
    /// units of other kinds count as on.
    static bool AllOn(const FUnit& boss);
    /// Turns the listed switches that are off back on, with their animation. A listed name with no unit in the
    /// world is spawned from the room's start data, or else added as a door that closes when it spawns.
    static void ActivateAll(FUnit& boss);
};

}  // namespace game
