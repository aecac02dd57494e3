#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A pool of acid left by the alchemist's vial. It burns the player who stands in it when it appears, or who steps
/// into it, pushing them out sideways; enemies wade through unharmed.
class FUnitAISciencePool : public FUnitAIBase {
public:
    static constexpr int cDamage = 1;
    static constexpr int cKnockback = 1;

    using FUnitAIBase::FUnitAIBase;

    bool ProcessMessage(FUnitMessage& m) override;

private:
    /// The last unit that blocks the pool's tile, other than the pool.
    FUnit* LastObstructingUnitHere() const;
};

}  // namespace game
