#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "math/FPoint2.h"

namespace game {

class FUnit;
class FUnitActionBase;

/// Makers of the actions that the unit itself queues but that live with the movement actions (knockback, stun,
/// charge, walk). The folder that defines them fills this table at start-up; until it is filled, a hit still hurts
/// and flashes but moves and stuns nobody.
struct FUnitActionMakers {
    using Knockback = engine::Ref<FUnitActionBase> (*)(int id, FUnit& owner, math::FPoint2 endPoint, bool playHitAnim);
    using Stunned = engine::Ref<FUnitActionBase> (*)(int id, FUnit& owner, float seconds);
    using Charge = engine::Ref<FUnitActionBase> (*)(int id, FUnit& owner, engine::Vector3 targetPosition);
    /// A straight or path-found walk to a tile, with or without unit checks.
    using Move = engine::Ref<FUnitActionBase> (*)(int id, FUnit& owner, math::FPoint2 point, bool pathfind,
                                                  bool checkUnits);

    static inline Knockback MakeKnockback = nullptr;
    static inline Stunned MakeStunned = nullptr;
    static inline Charge MakeCharge = nullptr;
    static inline Move MakeMove = nullptr;

    /// Fills the table with the unit folder's own actions.
    static void Install();

    static void Clear() {
        MakeKnockback = nullptr;
        MakeStunned = nullptr;
        MakeCharge = nullptr;
        MakeMove = nullptr;
    }
};

}  // namespace game
