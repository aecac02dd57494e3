#pragma once

#include "units/FUnitAIEnemy.h"

namespace game {

/// A slow enemy that only walks its patrol: it never turns on the player by sight, shoves a player who stands in
/// its way aside with a hit, and walks its route backwards for good once something else has blocked it.
class FUnitAIEnemyCreep : public FUnitAIEnemy {
public:
    /// Above this dot of its facing and the way to the player, the player stands in the creep's path.
    static constexpr float cInPathDot = 0.4f;

    explicit FUnitAIEnemyCreep(FUnit* owner);

    /// Registers the "EnemyCreep" kind.
    static void RegisterKind();

    void Update(float deltaTime) override;
    void AddIdleAction(float deltaTime) override;
    /// Anything but the player blocks (and turns the route round); the player in its path is shoved aside.
    bool CollidedWithUnit(FUnit* other) override;

    bool ReverseNextPath() const { return mReverseNextPath; }

private:
    bool mReverseNextPath = false;
};

}  // namespace game
