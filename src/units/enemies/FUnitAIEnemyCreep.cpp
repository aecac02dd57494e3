/*
 * Walks by way of idle actions and decides in CollidedWithUnit what a bump means. A blocking bump
 * sets a flag that AddIdleAction hands to the next patrol action, so the turn comes with the next
 * path and not in the middle of the current one.
 */
#include "units/enemies/FUnitAIEnemyCreep.h"

#include <array>
#include <optional>

#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionEnemyIdle.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

FUnitAIEnemyCreep::FUnitAIEnemyCreep(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
}

void FUnitAIEnemyCreep::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemyCreep", &FUnitAIRegistry::MakeKind<FUnitAIEnemyCreep>);
}

void FUnitAIEnemyCreep::Update(float deltaTime) {
    // An unset spawn point is filled in before the base update runs, while the creep still stands
    // on its starting tile.
    if (FUnit* owner = Owner(); owner && SpawnPoint() == math::FPoint2::invalid) SetSpawnPoint(owner->TilePosition());
    FUnitAIEnemy::Update(deltaTime);
}

void FUnitAIEnemyCreep::AddIdleAction(float /*deltaTime*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (world)
        AddAction(engine::Make<FUnitActionEnemyIdleCreep>(world->GetNextActionID(), owner, mReverseNextPath).Get());
}

bool FUnitAIEnemyCreep::CollidedWithUnit(FUnit* other) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // The player blocks like anything else while the creep's input is disabled, and that also
    // turns the route round.
    if (!other || !owner || !world || !InputEnabled() || !other->IsPlayer) {
        mReverseNextPath = true;
        return true;
    }
    const engine::Vector2 facing = owner->GetDirFromFacing();
    // The offset is not normalised, so this measures how far ahead the player is. Facing (1, 0),
    // an offset of (0.5, 0.2) gives 0.5 and is in the path; (0.3, 0.9) gives 0.3, and the creep
    // walks on without a hit.
    if (glm::dot(facing, other->Position2() - owner->Position2()) <= cInPathDot) return false;

    // The player is shoved to whichever side of the creep's next tile is open, the side nearer to it first.
    const math::FPoint2 step{static_cast<int>(facing.x), static_cast<int>(facing.y)};
    const math::FPoint2 front = owner->TilePosition() + step;
    // A creep at (4, 2) facing (1, 0) has (5, 2) in front and (5, 1) and (5, 3) as sides; a player
    // at height 2.3 makes (5, 3) the first choice.
    std::array<math::FPoint2, 2> sides{front + math::FPoint2{step.y, -step.x}, front + math::FPoint2{-step.y, step.x}};
    const auto distance = [&](math::FPoint2 p) {
        return glm::length(engine::Vector2(static_cast<float>(p.x), static_cast<float>(p.y)) - other->Position2());
    };
    if (distance(sides[1]) < distance(sides[0])) std::swap(sides[0], sides[1]);
    engine::Vector2 push{0, 0};
    for (const math::FPoint2 side : sides) {
        const FTile* tile = world->GetTile(side);
        if (tile && tile->GetPassable(other, nullptr)) {
            push = {static_cast<float>(side.x - front.x), static_cast<float>(side.y - front.y)};
            break;
        }
    }
    // With both sides closed the push stays zero, but the hit still lands.
    other->OnAttacked(owner, push, false, owner->Weapon);
    return false;
}

}  // namespace game
