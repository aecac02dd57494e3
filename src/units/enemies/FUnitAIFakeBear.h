#pragma once

#include "units/FUnitAIEnemy.h"

namespace game {

/// A bear look-alike that nothing hurts either; otherwise an enemy that never turns on the player by sight.
class FUnitAIFakeBear : public FUnitAIEnemy {
public:
    explicit FUnitAIFakeBear(FUnit* owner);

    /// "Attacked" from a unit the world knows is refused, as the bear refuses it.
    bool ProcessMessage(FUnitMessage& m) override;
};

}  // namespace game
