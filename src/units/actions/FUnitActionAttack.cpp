/*
 * Runs one attack from the unit's action queue. The first DoWork notes the time, turns the owner,
 * and then hands over to a charge, plays the attack animation or, if that does not play, calls the
 * owner's Attack directly. Later calls watch for an animation that ended without a blow. Success
 * is set through Finish, which this code calls itself when a charge takes over.
 */
#include "units/actions/FUnitActionAttack.h"

#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionMakers.h"
#include "world/FWorld.h"

namespace game {

// The tile is read once here, so a target that walks on is still faced where it stood. A null
// target leaves the point invalid, and DoWork then skips the turn.
FUnitActionAttack::FUnitActionAttack(int newID, FUnit* owner, FUnit* targetUnit, bool faceTarget,
                                     std::string animToPlay)
    : FUnitActionWork(newID, owner, targetUnit),
      mFaceTarget(faceTarget),
      mTargetPoint(targetUnit ? targetUnit->TilePosition() : math::FPoint2::invalid),
      mAnimToPlay(std::move(animToPlay)) {}

FUnitActionAttack::FUnitActionAttack(int newID, FUnit* owner, math::FPoint2 targetPoint, bool faceTarget,
                                     std::string animToPlay)
    : FUnitActionWork(newID, owner, nullptr),
      mFaceTarget(faceTarget),
      mTargetPoint(targetPoint),
      mAnimToPlay(std::move(animToPlay)) {}

bool FUnitActionAttack::Start() {
    // A ground attack has no target unit and still starts.
    if (State() != States::None) return false;
    SetState(States::Work);
    return true;
}

// Applies to a melee weapon with a range above 1 whose target is not adjacent. The charge is given
// the target's position of this moment, and this action succeeds once the charge is queued. If no
// charge could be made, false lets the normal attack go on.
bool FUnitActionAttack::HandOverToCharge(FUnit& owner) {
    FUnit* target = TargetUnit();
    const FProtoWeapon* weapon = owner.Weapon;
    FWorld* world = owner.World();
    FUnitAIBase* ai = owner.AI();
    if (!target || target == &owner || !weapon || weapon->Type != "Melee" || owner.IsAdjacent(target) ||
        weapon->Range <= 1 || !world || !ai || !FUnitActionMakers::MakeCharge)
        return false;
    engine::Ref<FUnitActionBase> charge =
        FUnitActionMakers::MakeCharge(world->GetNextActionID(), owner, target->Position());
    if (!charge) return false;
    charge->DoesInterrupt = true;
    ai->AddAction(charge);
    Finish();
    return true;
}

bool FUnitActionAttack::BlowWasDealt(const FUnit& owner) const {
    const auto& last = owner.MyLastAttack();
    return last && last->Time >= mStartTime;
}

void FUnitActionAttack::DoWork() {
    engine::Ref<FUnit> owner(Owner());
    if (!owner) return;
    if (mAttacked) {
        // An animation that ended or was replaced without dealing its blow would hold the queue for ever.
        if (!owner->IsPlayingAnim(mPlayedAnim) && !BlowWasDealt(*owner)) SetState(States::Fail);
        return;
    }
    // Noted before anything can strike, so BlowWasDealt can tell this attack's blow from an
    // earlier one; a blow at this very time counts.
    mStartTime = Gametime();
    if (mFaceTarget && mTargetPoint != math::FPoint2::invalid) {
        const engine::Vector2 point{static_cast<float>(mTargetPoint.x), static_cast<float>(mTargetPoint.y)};
        owner->SetFacing(FUnit::GetFacingFromDir(point - owner->Position2()), false);
    }
    if (HandOverToCharge(*owner)) return;

    bool refused = false;
    if (owner->PlayAnim(mAnimToPlay, false, std::nullopt, true)) {
        // The AI can have its own name for the animation, and the check above must ask for the one
        // that is playing.
        mPlayedAnim = owner->AI() ? owner->AI()->GetAnimName(mAnimToPlay) : mAnimToPlay;
        FAnimationController* controller = owner->AnimController();
        if (controller && controller->Animator() && owner->Weapon)
            controller->Animator()->SetAnimSpeed(owner->Weapon->AttackSpeedMultiplier);
    } else {
        refused = owner->Attack(nullptr, math::FPoint2::zero) == nullptr;
    }
    if (FUnitAIBase* ai = owner->AI(); ai && owner->Weapon) ai->PutActionOnCooldown(*this, owner->Weapon->Cooldown);
    mAttacked = true;
    if (refused) SetState(States::Fail);
}

}  // namespace game
