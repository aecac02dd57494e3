/*
 * Takes the push distance from the target's start data when made, then in one step either pushes
 * the target along the owner's facing or makes it die. Both count as Success.
 */
#include "units/actions/FUnitActionPushObject.h"

#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"

namespace game {

namespace {
/// Pushes shorter than this are pushes of one tile.
constexpr int cShortestLongPush = 2;
}  // namespace

FUnitActionPushObject::FUnitActionPushObject(int newID, FUnit* owner, FUnit* targetUnit)
    : FUnitActionWork(newID, owner, targetUnit) {
    const int distance =
        targetUnit && targetUnit->StartData() ? targetUnit->StartData()->GetObjectProperty<int>("PushDistance") : 0;
    // A missing, zero or negative PushDistance becomes 1; values from 2 up are kept.
    mDistance = distance < cShortestLongPush ? 1 : distance;
}

void FUnitActionPushObject::DoWork() {
    FUnit* owner = Owner();
    engine::Ref<FUnit> target(TargetUnit());
    if (!owner || !target) {
        SetState(States::Fail);
        return;
    }
    FaceTarget();
    if (mDistance <= 0) {
        SetState(States::Fail);
        return;
    }
    target->SetFacing(owner->Facing);
    const bool resets = target->ProtoUnit && target->ProtoUnit->ResetOnDeath();
    // Only one tile is tested, even for a longer push. A stuck object is still pushed unless it
    // resets on death.
    if (owner->CanPush(target.Get(), owner->GetTileDirectionToUnit(target.Get()), 1) || !resets)
        target->Push(owner->GetDirFromFacing(), mDistance, true, false, true);
    else
        target->Die();
    owner->PlayAnim("Push", false, std::nullopt, true);
    SetState(States::Success);
}

}  // namespace game
