/*
 * Builds the movement actions that units queue for themselves and publishes the builders as
 * function pointers. Install must run before a unit can use them; callers test the pointers for
 * null.
 */
#include "units/FUnitActionMakers.h"

#include "units/FUnit.h"
#include "units/actions/FUnitActionCharge.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/actions/FUnitActionMove.h"
#include "units/actions/FUnitActionStunned.h"

namespace game {

namespace {

engine::Ref<FUnitActionBase> MakeMoveToPoint(int id, FUnit& owner, math::FPoint2 point, bool pathfind,
                                             bool checkUnits) {
    auto move = engine::Make<FUnitActionMove>(id, &owner);
    if (pathfind) {
        move->SetTargetPosition(point, 0, false);
    } else {
        // The straight walk takes only the end tile; no range or axis rule applies.
        move->SetStraightPath(point);
    }
    move->CheckUnits = checkUnits;
    return move;
}

engine::Ref<FUnitActionBase> MakeKnockbackTo(int id, FUnit& owner, math::FPoint2 endPoint, bool playHitAnim) {
    return engine::Make<FUnitActionKnockback>(id, &owner, endPoint, playHitAnim);
}

engine::Ref<FUnitActionBase> MakeChargeAt(int id, FUnit& owner, engine::Vector3 targetPosition) {
    // The charge gets a point and no unit, and z is dropped: (3, 4, 9) becomes (3, 4).
    return engine::Make<FUnitActionCharge>(id, &owner, nullptr, engine::Vector2(targetPosition.x, targetPosition.y));
}

engine::Ref<FUnitActionBase> MakeStunnedFor(int id, FUnit& owner, float seconds) {
    return engine::Make<FUnitActionStunned>(id, &owner, seconds);
}

}  // namespace

// The makers hold no state, so installing again stores the same pointers.
void FUnitActionMakers::Install() {
    MakeMove = &MakeMoveToPoint;
    MakeKnockback = &MakeKnockbackTo;
    MakeCharge = &MakeChargeAt;
    MakeStunned = &MakeStunnedFor;
}

}  // namespace game
