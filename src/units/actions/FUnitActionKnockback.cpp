/*
 * Slides the owner toward an end tile, one step per Update, until it arrives, goes past the end,
 * is blocked too often or is halted by a unit it shoved. SetState does the entry work: Move starts
 * animation and sound, while Fail and Success run StopSlide. The constructor takes the owner's
 * input before Start is called, so a way out has to pass through StopSlide to give it back. The
 * push distance and direction worked out there serve later for shoving others and for noticing an
 * overshoot.
 */
#include "units/actions/FUnitActionKnockback.h"

#include <cmath>
#include <vector>

#include "anim/audio/FLoopingSoundHelper.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr const char* cSlideSound = "ObjectFloorSlide";

engine::Vector2 ToVector(math::FPoint2 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

}  // namespace

FUnitActionKnockback::FUnitActionKnockback(int newID, FUnit* owner, math::FPoint2 endPoint, bool playHitAnimation)
    : FUnitActionBase(newID, owner), mEndPoint(endPoint), mPlayHitAnimation(playHitAnimation) {
    if (!owner) return;
    mStartPoint = owner->TilePosition();
    owner->EnableInput(false);
    mHoldsInput = true;
    // The input is already held here. With an invalid end Start refuses, and Update then sets
    // Fail, whose StopSlide returns the input.
    if (endPoint == math::FPoint2::invalid) return;
    const engine::Vector2 toEnd = ToVector(endPoint) - ToVector(mStartPoint);
    // Rounded down to whole tiles: an offset of (3, 0) gives 3, while (2, 2) has length 2.83 and
    // gives 2.
    mPushDist = static_cast<int>(std::floor(glm::length(toEnd)));
    mDirection = engine::SafeNormalize(ToVector(endPoint) - owner->Position2());
}

bool FUnitActionKnockback::Start() {
    FUnit* owner = Owner();
    if (mEndPoint == math::FPoint2::invalid || !owner || mState != States::None) return false;
    if (FUnitAIBase* ai = owner->AI(); ai && !owner->IsTag("DontAggroFromKnockback")) ai->BecomeAggroed();
    SetState(States::Move);
    return true;
}

void FUnitActionKnockback::StartSlide() {
    FUnit* owner = Owner();
    if (!owner) return;
    if (mPlayHitAnimation) owner->PlayAnim("Hit", false, std::nullopt, true);
    if (owner->IsTag("Pushable")) owner->PlayAnim("Move", true, std::nullopt, true);
    owner->LoopingSoundHelper()->PlayLoopingSound(cSlideSound);
}

void FUnitActionKnockback::StopSlide() {
    FUnit* owner = Owner();
    if (!owner) return;
    // The input was taken once, when the slide was made; it is given back once, however often the slide stops.
    if (mHoldsInput) {
        mHoldsInput = false;
        owner->EnableInput(true);
    }
    if (owner->IsTag("Pushable")) owner->SetIdle();
    owner->LoopingSoundHelper()->StopLoopingSound(cSlideSound);
    if (owner->TilePosition() == mStartPoint) return;
    FWorld* world = owner->World();
    FTile* tile = world ? world->GetTile(owner->TilePosition()) : nullptr;
    if (!tile) return;
    // Receivers may move off the tile; the list is copied first.
    const std::vector<engine::Ref<FUnit>> standing = tile->Units();
    for (const auto& unit : standing)
        if (unit) owner->SendMessage(unit.Get(), "KnockbackEndedOnTile");
}

void FUnitActionKnockback::SetState(States state) {
    if (state == States::Move) StartSlide();
    if (state == States::Fail || state == States::Success) StopSlide();
    // Written last, so while StopSlide sends its landing messages the slide still counts as
    // unfinished.
    mState = state;
}

void FUnitActionKnockback::Stop() {
    if (Owner()) StopSlide();
}

void FUnitActionKnockback::Update(float deltaTime) {
    if (GetIsFinished()) return;
    if (mState == States::None) {
        Start();
        if (mState == States::None) {
            SetState(States::Fail);
            return;
        }
    }
    FUnit* owner = Owner();
    if (!owner) {
        SetState(States::Fail);
        return;
    }
    const auto result = owner->MoveTowards(ToVector(mEndPoint), cSlideSpeed, deltaTime, false);
    if (result == FUnit::FUnitMoveResult::Fail_Generic) {
        SetState(States::Fail);
        return;
    }
    const engine::Vector2 toEnd = ToVector(mEndPoint) - owner->Position2();
    // While the slide heads for its end both unit vectors agree and the difference is near zero.
    // Past the end the direction flips, say from (1, 0) to (-1, 0), and the squared length of (-2,
    // 0) is 4, far over the threshold.
    const engine::Vector2 turned = engine::SafeNormalize(toEnd) - mDirection;
    if (glm::length(toEnd) < FUnitAIBase::cMoveTolerance || glm::dot(turned, turned) >= cOvershootEpsilon) {
        SetState(States::Success);
        return;
    }
    // Blocked steps add up over the whole slide, not just in a row; the fourth ends it as Success.
    if (result == FUnit::FUnitMoveResult::Fail_UnitCollision && ++mNumFails >= cMaxBlockedSteps)
        SetState(States::Success);
}

bool FUnitActionKnockback::CollidedWithUnit(FUnit* other) {
    FUnit* owner = Owner();
    if (!owner || !other || mCollidedThisSegment || GetIsFinished()) return true;
    const engine::Vector2 toEnd = ToVector(mEndPoint) - owner->Position2();
    const engine::Vector2 toOther = other->Position2() - owner->Position2();
    // With the end 2 tiles to the right, a unit 1 tile to the right gives 2 and is shoved, while
    // one straight above gives 0 and merely blocks.
    if (glm::length(toEnd) <= cNoShoveDistance || glm::dot(toEnd, toOther) < cShoveAheadDot) return true;
    if (other->IsTag("Pushable") && !other->Interactable()) return true;

    const engine::Vector2 direction = owner->GetTileDirectionToUnit(other);
    mCollidedThisSegment = true;
    other->Push(direction, mPushDist, true, false, true);
    // Asked after the push: if the other unit can be pushed further, this slide carries on;
    // otherwise it ends here.
    if (owner->CanPush(other, direction, mPushDist)) return true;
    if (!other->IsPlayer)
        if (FUnitAIBase* ai = other->AI()) ai->BecomeAggroed();
    SetState(States::Success);
    return true;
}

void FUnitActionKnockback::ShortCircuit() {
    FUnit* owner = Owner();
    if (!owner) return;
    const engine::Vector2 toEnd = ToVector(mEndPoint) - owner->Position2();
    mEndPoint = owner->TilePosition() + FUnit::GetFPDirFromFacing(FUnit::GetFacingFromDir(toEnd));
}

}  // namespace game
