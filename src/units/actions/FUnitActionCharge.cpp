/*
 * Moves the owner towards a fixed point until it arrives, bumps into a unit or cannot go on.
 * Update drives the dash, while the side effects hang on the state changes: SetState starts the
 * slide on entering Move and stops it on Fail or Success. Both endings play the attack animation
 * and start the weapon's cooldown, so the state must be changed through SetState and not by
 * writing mState.
 */
#include "units/actions/FUnitActionCharge.h"

#include "anim/audio/FLoopingSoundHelper.h"
#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/actions/FUnitActionMove.h"
#include "world/FWorld.h"

namespace game {

namespace {
constexpr const char* cSlideSound = "ObjectFloorSlide";
}

FUnitActionCharge::FUnitActionCharge(int newID, FUnit* owner, FUnit* target, engine::Vector2 targetPoint)
    : FUnitActionBase(newID, owner), mTargetPoint(targetPoint), mTargetUnit(target) {}

bool FUnitActionCharge::Start() {
    if (!Owner() || mState != States::None) return false;
    SetState(States::Move);
    return true;
}

void FUnitActionCharge::StartSlide() {
    FUnit* owner = Owner();
    if (!owner) return;
    // The flag records that this dash took the input away, so StopSlide gives nothing back for a
    // dash that was stopped before it began.
    if (owner->IsPlayer && !mHoldsInput) {
        owner->EnableInput(false);
        mHoldsInput = true;
    }
    owner->PlayAnim("Charge", true, std::nullopt, true);
    owner->LoopingSoundHelper()->PlayLoopingSound(cSlideSound);
}

void FUnitActionCharge::StopSlide() {
    FUnit* owner = Owner();
    if (!owner) return;
    // The player's input is given back once, also when a dash that ended is stopped again.
    if (mHoldsInput) {
        mHoldsInput = false;
        owner->EnableInput(true);
    }
    owner->LoopingSoundHelper()->StopLoopingSound(cSlideSound);
    owner->PlayAnim("Attack", false, std::nullopt, true);
    if (FUnitAIBase* ai = owner->AI(); ai && owner->Weapon) ai->PutActionOnCooldown(*this, owner->Weapon->Cooldown);
}

// The side effects run before mState changes, so whatever they call still sees the old state.
void FUnitActionCharge::SetState(States state) {
    if (state == States::Move) StartSlide();
    if (state == States::Fail || state == States::Success) StopSlide();
    mState = state;
}

void FUnitActionCharge::Stop() {
    if (Owner()) StopSlide();
}

void FUnitActionCharge::Update(float deltaTime) {
    if (GetIsFinished()) return;
    if (mState == States::None) {
        Start();
        // Still None means that Start found no owner; failing ends the action instead of trying
        // again on the next update.
        if (mState == States::None) {
            SetState(States::Fail);
            return;
        }
    }
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) {
        SetState(States::Fail);
        return;
    }
    // After dust at game time 10 the next comes on the first update at or after 10.05.
    if (world->Gametime() >= mLastDustSpawn + cDustSpawnInterval) {
        FUnitActionMove::SpawnDashDust(*owner);
        mLastDustSpawn = world->Gametime();
    }
    const auto result = owner->MoveTowards(mTargetPoint, cChargeSpeed, deltaTime, false);
    // A collision reported during the move may already have ended the dash.
    if (GetIsFinished()) return;
    switch (result) {
        case FUnit::FUnitMoveResult::Fail_UnitCollision: SetState(States::Success); return;
        case FUnit::FUnitMoveResult::Fail_Generic: SetState(States::Fail); return;
        default: break;
    }
    if (glm::length(mTargetPoint - owner->Position2()) < FUnitAIBase::cMoveTolerance) SetState(States::Success);
}

// The check keeps a second collision from swinging and starting the cooldown again.
bool FUnitActionCharge::CollidedWithUnit(FUnit* /*other*/) {
    if (!GetIsFinished()) SetState(States::Success);
    return true;
}

}  // namespace game
