/*
 * Runs a unit's queue of actions step by step, together with the cooldowns and the self-reset
 * timed around it. Update expires cooldowns before the queue runs, so an action queued in that
 * step is not refused for a cooldown that has just ended, and it handles the reset timer last.
 * AddAction and StopActions change the queue from outside, while CheckActions removes what has
 * finished. RegisterInteraction arms the countdown that CheckResetTimer later turns into a Reset.
 */
#include "units/FUnitAIBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/audio/FLoopingSoundHelper.h"
#include "anim/sprites/FAnimationController.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitActionBase.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

/// A patrol point nearer than this to the unit is where it stands, and is skipped.
constexpr float cOnPatrolPointDistance = 0.1f;
// Negative, so that the checks against zero in RegisterInteraction and CheckResetTimer both read
// it as resetting switched off.
constexpr float cFinalResetTime = -1.0f;

}  // namespace

FUnitAIBase::FUnitAIBase(FUnit* owner) : mOwner(owner) {}

FUnitAIBase::~FUnitAIBase() = default;

void FUnitAIBase::OnMade() {
    SetInputEnabled(true);
    FUnit* owner = Owner();
    if (owner && owner->StartData()) mResetTime = owner->StartData()->GetObjectProperty<float>("ResetTime");
}

float FUnitAIBase::Gametime() const {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    return world ? world->Gametime() : 0.0f;
}

bool FUnitAIBase::AddAction(FUnitActionBase* action) {
    if (!action || action->Owner() != Owner()) return false;
    if (GetActionTypeOnCooldown(typeid(*action))) return false;
    const bool queued = std::any_of(mActions.begin(), mActions.end(),
                                    [action](const engine::Ref<FUnitActionBase>& a) { return a.Get() == action; });
    if (queued) return false;
    // Holds the action across StopActions, whose Stop calls may release other references to it.
    engine::Ref<FUnitActionBase> keep(action);
    if (action->DoesInterrupt) StopActions();
    mActions.push_back(keep);
    return true;
}

void FUnitAIBase::Update(float deltaTime) {
    engine::Ref<FUnit> owner(Owner());
    if (!owner || !owner->Alive()) return;
    if (!mInitialized) Init();
    CheckCooldowns();
    CheckAnimations();
    CheckActions(deltaTime);
    CheckResetTimer(deltaTime);
}

void FUnitAIBase::CheckCooldowns() {
    const float now = Gametime();
    // Ended classes are collected first, because erasing inside the range loop would invalidate
    // the iterator in use. A cooldown of 2 seconds set at time 10 is dropped in the first step
    // whose time is 12 or later.
    std::vector<std::type_index> ended;
    for (const auto& [actionClass, end] : mActionsOnCooldown)
        if (end <= now) ended.push_back(actionClass);
    for (const auto& actionClass : ended) mActionsOnCooldown.erase(actionClass);
}

void FUnitAIBase::CheckAnimations() {
    FUnit* owner = Owner();
    FAnimationController* controller = owner ? owner->AnimController() : nullptr;
    if (controller && !controller->IsAnimating()) owner->SetIdle();
}

// Runs actions from the head until one is unfinished, so several can complete in one step: if two
// finish at once with a walk behind them, all three are updated, the two are removed and the walk
// leads the next step.
void FUnitAIBase::CheckActions(float deltaTime) {
    const std::size_t n = mActions.size();
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        engine::Ref<FUnitActionBase> action = mActions[i];
        action->Update(deltaTime);
        if (!action->IsFinished()) break;
        if (!action->IsSuccessful()) {
            // One failure cancels everything behind it as well; the pending removals go too,
            // because StopActions has already taken those actions out.
            StopActions();
            mActionsToRemove.clear();
            return;
        }
        mActionsToRemove.push_back(action.Get());
        // Compared with the length at the start, so actions appended during this step wait for the
        // next one.
        if (i + 1 == n) break;
    }
    for (FUnitActionBase* done : mActionsToRemove) {
        auto it = std::find_if(mActions.begin(), mActions.end(),
                               [done](const engine::Ref<FUnitActionBase>& a) { return a.Get() == done; });
        if (it != mActions.end()) mActions.erase(it);
    }
    mActionsToRemove.clear();
}

void FUnitAIBase::StopActions() {
    // Taken out first: an action's Stop may queue or stop again.
    const std::vector<engine::Ref<FUnitActionBase>> stopping = std::move(mActions);
    mActions.clear();
    // Finished actions still in the queue are stopped too, and whatever a Stop call queues stays
    // in mActions.
    for (const auto& action : stopping) action->Stop();
}

void FUnitAIBase::Reset() {
    engine::Ref<FUnit> owner(Owner());
    if (!owner) return;
    if (owner->LoopingSoundHelper()) owner->LoopingSoundHelper()->StopAllLoopingSounds();
    owner->FullReset();
    // This reset's listeners; any added while they run wait for the next one.
    const std::unique_ptr<engine::Signal<FUnit&>> listeners =
        std::exchange(mOnSingleResetAction, std::make_unique<engine::Signal<FUnit&>>());
    listeners->Raise(*owner);
}

bool FUnitAIBase::CollidedWithUnit(FUnit* other) {
    if (FUnitActionBase* current = GetCurrentAction()) current->CollidedWithUnit(other);
    return true;
}

FUnitAIBase::InputResult FUnitAIBase::HandleWorldTap(engine::Vector3, bool, bool) {
    return InputResult::None;
}
FUnitAIBase::InputResult FUnitAIBase::HandleTileTap(math::FPoint2, bool) {
    return InputResult::None;
}
FUnitAIBase::InputResult FUnitAIBase::HandleUnitTap(FUnit*, bool) {
    return InputResult::None;
}

bool FUnitAIBase::ProcessMessage(FUnitMessage&) {
    return false;
}

void FUnitAIBase::TryEquipSpecialWeapon(FUnit*) {
    if (FUnit* owner = Owner()) owner->SyncWeaponWithProto();
}

std::string FUnitAIBase::GetAnimName(std::string_view name) const {
    FUnit* owner = Owner();
    // Only the exact name is replaced; a name with a suffix, such as the one FUnitAIPlayer builds,
    // passes through unchanged.
    if (name == "Walk" && owner && owner->ProtoUnit && !owner->ProtoUnit->WalkAnimOverride().empty())
        return owner->ProtoUnit->WalkAnimOverride();
    return std::string(name);
}

void FUnitAIBase::SetLastAttackTarget(int targetID) {
    mLastAttackTargetID = targetID;
    mLastAttackTime = Gametime();
}

// Requests nest: after two disables, one enable leaves the count at 1 and input still off. An
// enable with nothing to take back leaves 0, so a later disable still works.
void FUnitAIBase::SetInputEnabled(bool enabled) {
    if (enabled)
        mInputEnabled = std::max(0, mInputEnabled - 1);
    else
        ++mInputEnabled;
}

int FUnitAIBase::GetCurrentTargetID() const {
    for (const auto& action : mActions)
        if (action->TargetID() >= 0) return action->TargetID();
    return -1;
}

math::FPoint2 FUnitAIBase::GetCurrentTargetTile() const {
    for (const auto& action : mActions)
        if (action->TargetTile() != math::FPoint2::invalid) return action->TargetTile();
    return math::FPoint2::invalid;
}

FUnitActionBase* FUnitAIBase::GetCurrentAction() const {
    for (const auto& action : mActions) {
        if (action->IsFailed()) return nullptr;
        if (!action->IsFinished()) return action.Get();
    }
    return nullptr;
}

bool FUnitAIBase::GetHasMoveAction() const {
    return std::any_of(mActions.begin(), mActions.end(), [](const auto& a) { return a->IsMove(); });
}

bool FUnitAIBase::GetHasIdleAction() const {
    return std::any_of(mActions.begin(), mActions.end(), [](const auto& a) { return a->IsIdle(); });
}

void FUnitAIBase::PutActionOnCooldown(const FUnitActionBase& action, float duration) {
    // Keyed by the action's dynamic class; a second call replaces the earlier end time, even with
    // a shorter one.
    mActionsOnCooldown[typeid(action)] = Gametime() + duration;
}

bool FUnitAIBase::GetActionTypeOnCooldown(std::type_index actionClass) const {
    // Presence alone decides; an ended cooldown counts until CheckCooldowns removes it.
    return mActionsOnCooldown.contains(actionClass);
}

void FUnitAIBase::RegisterInteraction(bool final) {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (final) {
        mResetTime = cFinalResetTime;
        if (room && owner) room->UnitHasBeenReset(*owner);
        HideCountdown();
        mWaitingOnReset = false;
    }
    if (mResetTime > 0) {
        mResetWaitTime = 0;
        mWaitingOnReset = true;
        if (room && owner) room->UnitWaitingForReset(*owner);
        if (owner) owner->ShowCountdown(true, mResetTime);
    }
}

void FUnitAIBase::HideCountdown() {
    if (FUnit* owner = Owner()) owner->ShowCountdown(false, 1);
}

void FUnitAIBase::CheckResetTimer(float deltaTime) {
    if (mResetTime <= 0) return;
    mResetWaitTime += deltaTime;
    // The wait keeps counting without a pending reset, and the flag keeps that from firing. With a
    // time of 5 and steps of 0.5, the sum of 5.0 still waits and 5.5 in the eleventh step resets.
    if (mResetWaitTime <= mResetTime || !mWaitingOnReset) return;
    engine::Ref<FUnit> owner(Owner());
    Reset();
    mWaitingOnReset = false;
    mResetWaitTime = mResetTime;
    if (owner && owner->Room()) owner->Room()->UnitHasBeenReset(*owner);
    HideCountdown();
}

int FUnitAIBase::FindNextPatrolPointIndex(bool checkPath, bool reverse) {
    FUnit* owner = Owner();
    const int count = static_cast<int>(mPatrolPoints.size());
    if (count < 2 || !owner || !owner->Room()) return -1;
    if (CurrentPatrolPointIndex < 0) CurrentPatrolPointIndex = 0;
    const engine::Vector2 at = owner->Position2();
    int index = CurrentPatrolPointIndex;
    while (true) {
        // Adding count before the modulo keeps the index from going negative: with 4 points,
        // stepping back from 0 gives 3, and stepping on from 3 gives 0.
        index = reverse ? (index - 1 + count) % count : (index + 1) % count;
        // One full lap ends the search, which would otherwise not stop when every point is
        // skipped.
        if (index == CurrentPatrolPointIndex) return 0;
        const math::FPoint2 point = mPatrolPoints[static_cast<std::size_t>(index)];
        const engine::Vector2 p{static_cast<float>(point.x), static_cast<float>(point.y)};
        if (glm::length(p - at) < cOnPatrolPointDistance) continue;
        if (!checkPath || owner->CanPath(point, true)) return index;
    }
}

bool FUnitAIBase::IsOnPatrolPoint() const {
    FUnit* owner = Owner();
    if (!owner) return false;
    return std::find(mPatrolPoints.begin(), mPatrolPoints.end(), owner->TilePosition()) != mPatrolPoints.end();
}

}  // namespace game
