#pragma once

#include "units/FUnitAIEnemy.h"

namespace game {

/// A townsfolk character: it strolls from patrol point to patrol point, never turns on the player, and stops to
/// face whoever bumps into it or talks to it for a moment before strolling on.
class FUnitAINPC : public FUnitAIEnemy {
public:
    static constexpr float cPauseSeconds = 1.0f;

    explicit FUnitAINPC(FUnit* owner);

    /// Registers the "NPC" kind.
    static void RegisterKind();

    /// The walk on to the next patrol point, or home, in place of an idle action.
    void AddIdleAction(float deltaTime) override;
    /// "Interact" stops the NPC as a bump does; the unit's own handling of it follows.
    bool ProcessMessage(FUnitMessage& m) override;
    /// The NPC stops, turns to the other unit and stands still a moment; nobody blocks it.
    bool CollidedWithUnit(FUnit* other) override;
};

}  // namespace game
