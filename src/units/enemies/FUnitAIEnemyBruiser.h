#pragma once

#include "units/FUnitAIEnemy.h"

namespace game {

/// A hulking enemy that ordinary hits cannot hurt: struck, it turns on its attacker, taunts, and shoves a melee
/// attacker a tile back. Only forced hits wear it down.
class FUnitAIEnemyBruiser : public FUnitAIEnemy {
public:
    static constexpr float cTauntSeconds = 3.0f;
    static constexpr float cImmuneTextOffsetX = 0.0f;
    static constexpr float cImmuneTextOffsetY = 50.0f;

    using FUnitAIEnemy::FUnitAIEnemy;

    /// Registers the "EnemyBruiser" kind.
    static void RegisterKind();

    /// "Attacked" is always refused: the bruiser takes no damage from ordinary hits.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Plays the looped taunt and stands still for a while.
    void DoTaunt();
};

}  // namespace game
