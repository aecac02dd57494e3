#pragma once

#include <string>

namespace game {

class FUnit;

/// A thing a unit throws off when it is hit: a shield that breaks, a helmet pulled off. The thing is spawned on
/// the thrower's tile, springs up from half a tile above it, flies two tiles to one side at random while it bounces
/// down to the thrower's height, and then vanishes in a puff.
class FPropToss {
public:
    static constexpr float cStartHeight = 0.5f;
    static constexpr float cSideways = 2.0f;
    static constexpr float cDrop = -0.5f;
    static constexpr float cSeconds = 1.0f;
    static constexpr int cPoofSortingOrder = 200;

    /// Spawns the prototype at the thrower (forcing it onto an occupied tile when asked) and sends it off; the
    /// thing, or null when it could not be made.
    static FUnit* Toss(FUnit& thrower, const std::string& propName, bool force);
    /// The puff, and the thing's end.
    static void PoofAway(FUnit* prop);
};

}  // namespace game
