/*
 * Turns an arrival on the pool's tile into one acid hit: the message's sender is resolved to a
 * victim, and only a player unit that obstructs, at a visible pool, is hurt and pushed to one
 * side.
 */
#include "units/bosses/FUnitAISciencePool.h"

#include "units/FUnit.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

FUnit* FUnitAISciencePool::LastObstructingUnitHere() const {
    FUnit* pool = Owner();
    FWorld* world = pool ? pool->World() : nullptr;
    const FTile* tile = world ? world->GetTile(pool->TilePosition()) : nullptr;
    if (!tile) return nullptr;
    FUnit* last = nullptr;
    // The loop runs to the end instead of stopping at the first match, so with several blocking
    // units the last in the tile's order wins.
    for (const auto& unit : tile->Units())
        if (unit && unit.Get() != pool && unit->Obstructs()) last = unit.Get();
    return last;
}

bool FUnitAISciencePool::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* pool = Owner();
    FWorld* world = pool ? pool->World() : nullptr;
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (!sender) return false;
    // The pool's own arrival: it lands under whoever stands there.
    FUnit* victim = sender == pool ? LastObstructingUnitHere() : sender;
    if (!victim || !victim->IsPlayer || !victim->Obstructs() || m.Message != "UnitAddedToTile" || !pool->Visible())
        return false;
    const engine::Vector2 toVictim = victim->Position2() - pool->Position2();
    const engine::Vector2 left = pool->Left();
    const engine::Vector2 right = pool->Right();
    // The side is the one the victim already leans to: with left (-1, 0) and a victim 0.3 to the
    // right, the products are -0.3 and 0.3, so the push goes right. A victim dead centre ties and
    // also goes right.
    const engine::Vector2 push = glm::dot(left, toVictim) > glm::dot(right, toVictim) ? left : right;
    // A victim with one hit point left takes the damage where it stands; from two upwards it is
    // also pushed a tile.
    const int knockback = victim->HP() > 1 ? cKnockback : 0;
    victim->OnAttacked(pool, cDamage, push, knockback, true);
    return true;
}

}  // namespace game
