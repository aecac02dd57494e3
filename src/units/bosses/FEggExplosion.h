#pragma once

namespace game {

class FUnit;

/// The blast of an egg, the boss's or an alien one: it stuns the destructible units round it (tentacles), hurts
/// everything else there, and kills for good a destructible group that it leaves wholly stunned.
class FEggExplosion {
public:
    static constexpr float cRadius = 1.5f;

    struct Result {
        /// Some destructible unit was caught.
        bool CaughtGroup = false;
        /// Every group caught is stunned as a whole.
        bool AllGroupsStunned = false;
    };

    /// Stuns and hurts round the egg, sends "DeadFoLife" to the groups it finishes and plays the egg's
    /// "Explosion".
    static Result Explode(FUnit& egg);
};

}  // namespace game
