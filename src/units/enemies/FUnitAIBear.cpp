/*
 * Runs a charge-and-eat loop over a queue of weak bait references. "Trigger" messages append to
 * the queue, its front is the current target, and Update moves the bear along a two-point path
 * until it reaches the bait, is stopped, or the bait lapses. Reset empties the queue and drops the
 * path together. Once the final bait is reached, Update's own steps stop and "RunHomeBabyBoy"
 * takes over.
 */
#include "units/enemies/FUnitAIBear.h"

#include <cstdlib>

#include "app/FGameUtil.h"
#include "data/FProtoUnitStartData.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/enemies/FUnitAIBearTrap.h"
#include "units/enemies/FUnitAIFakeBear.h"
#include "world/FPather.h"
#include "world/FWorld.h"

namespace game {

FUnitAIBear::FUnitAIBear(FUnit* owner) : FUnitAIBase(owner) {}

FUnitAIBear::~FUnitAIBear() = default;

void FUnitAIBear::RegisterKinds() {
    FUnitAIRegistry::Register("FUnitAIBear", &FUnitAIRegistry::MakeKind<FUnitAIBear>);
    FUnitAIRegistry::Register("FUnitAIFakeBear", &FUnitAIRegistry::MakeKind<FUnitAIFakeBear>);
    FUnitAIRegistry::Register("FUnitAIBearTrap", &FUnitAIRegistry::MakeKind<FUnitAIBearTrap>);
}

void FUnitAIBear::ShrugOffHit(FUnit& bear, const FUnit& attacker) {
    if (FWorld* world = bear.World())
        world->SpawnFlyOffText(text::FLoc::GetString("Immune"), bear.Position(), {0, cImmuneTextOffsetY});
    bear.ShowEmote("Anger", false, cEmoteOffsetX, cEmoteOffsetY);
    bear.FacePosition(attacker.TilePosition());
}

void FUnitAIBear::Init() {
    FUnitAIBase::Init();
    mOnFinalTriggerUnit = false;
}

// A negative or unknown sender ID leaves the message unhandled, even for "RunHomeBabyBoy", which
// makes no other use of the sender.
bool FUnitAIBear::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (!sender) return false;
    if (m.Message == "Attacked") {
        ShrugOffHit(*owner, *sender);
        return true;
    }
    if (m.Message == "Trigger") {
        // Baits called after the final one are acknowledged but not queued, so they cannot draw
        // the bear away from its exit.
        if (mOnFinalTriggerUnit) return true;
        mTriggerUnits.emplace_back(sender);
        // Only the first bait starts a charge here. Later ones wait in the queue until Update
        // finds the bear eating with more than one entry.
        if (mTriggerUnits.size() == 1) ChargeNextTarget();
        return true;
    }
    if (m.Message == "RunHomeBabyBoy") {
        // The exit is index 1, so the route needs at least two patrol points; with fewer, the
        // message still counts as handled but the bear stays.
        if (PatrolPoints().size() > cExitPoint) {
            engine::Weak<FUnitAIBear> self(this);
            DoMoveToPoint(
                PatrolPoints()[cExitPoint], 0, false, false, true, {}, -1, {},
                [self](FUnit& unit) {
                    if (FUnitAIBear* bear = self.Get()) bear->ExitComplete(unit);
                },
                nullptr);
        }
        return true;
    }
    return false;
}

void FUnitAIBear::ChargeNextTarget() {
    FUnit* owner = Owner();
    FUnit* bait = mTriggerUnits.empty() ? nullptr : mTriggerUnits.front().Get();
    if (!owner || !bait) return;
    owner->ShowEmote("Surprise", false, cEmoteOffsetX, cEmoteOffsetY);
    // Clearing the eating flag makes Update look for an arrival again.
    mOnTriggerUnit = false;
    const math::FPoint2 from = owner->TilePosition();
    const math::FPoint2 to = bait->TilePosition();
    // The distance is the sum of the steps on both axes: from (2, 3) to (6, 3) it is 4, from (2,
    // 3) to (4, 6) it is 5.
    DoCharge(bait->Position2() - owner->Position2(), std::abs(to.x - from.x) + std::abs(to.y - from.y));
}

void FUnitAIBear::DoCharge(engine::Vector2 direction, int distance) {
    FUnit* owner = Owner();
    // A move action already under way wins: the charge is dropped and no path is set.
    if (!owner || GetHasMoveAction()) return;
    owner->SetFacing(FUnit::GetFacingFromDir(direction));
    // The end starts as the bear's own tile, so if CanPush leaves it there, the path begins and
    // ends where the bear stands.
    math::FPoint2 end = owner->TilePosition();
    owner->CanPush(owner, direction, distance, end);
    mPath = std::make_unique<FPath>();
    mPath->AddWaypoint(owner->TilePosition());
    mPath->AddWaypoint(end);
    owner->PlayAnim("Walk", true);
}

void FUnitAIBear::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    FUnit* owner = Owner();
    if (!owner || mOnFinalTriggerUnit) return;

    // True only in the frame in which the path ends, so the confusion below starts once per charge
    // and not on every update.
    bool chargeEnded = false;
    if (mPath) {
        int next = 1;
        const FUnit::FUnitMoveResult result = owner->MoveTowards(mPath.get(), 1, owner->Speed(), deltaTime, true, next);
        const math::FPoint2 last = mPath->LastWaypoint();
        const engine::Vector2 lastPoint{static_cast<float>(last.x), static_cast<float>(last.y)};
        // Being stopped short and arriving both end the charge; whether the bear found its bait is
        // decided further down.
        if (result != FUnit::FUnitMoveResult::Success ||
            glm::distance(owner->Position2(), lastPoint) < cMoveTolerance) {
            mPath.reset();
            owner->SetIdle();
            chargeEnded = true;
        }
    }
    if (mTriggerUnits.empty()) return;

    FUnit* bait = mTriggerUnits.front().Get();
    FUnitAIBase* baitAI = bait ? bait->AI() : nullptr;
    // Checked on every update, charging or eating: a bait that is gone, has no AI or has finished
    // its countdown sends the bear home.
    if (!baitAI || !baitAI->WaitingOnReset()) {
        Reset();
        return;
    }
    if (!mOnTriggerUnit) {
        // Arrival is measured to the bait itself, not to the end of the path, so a path still in
        // progress has to be dropped too.
        if (glm::distance(owner->Position2(), bait->Position2()) < cMoveTolerance) {
            mPath.reset();
            mOnTriggerUnit = true;
            owner->ShowEmote("Love", false, cEmoteOffsetX, cEmoteOffsetY);
            owner->PlayAnim("Eat", true);
            owner->PlaySoundSet("Bear_Eating");
            const auto& data = bait->StartData();
            if (data && data->GetObjectProperty<bool>(cFinalTriggerProperty)) {
                // From the next update on, this flag returns early above, so the bait running out
                // can no longer reset the bear.
                mOnFinalTriggerUnit = true;
                if (FWorld* world = owner->World()) world->TryTriggerReveal(owner, "RunHomeBabyBoy");
            }
        } else if (chargeEnded) {
            owner->ShowEmote("Confusion", false, cEmoteOffsetX, cEmoteOffsetY);
            engine::Weak<FUnitAIBear> self(this);
            // The missed bait stays at the front during the wait, so new triggers only queue
            // behind it and do not start a charge. The weak reference covers a bear that is gone
            // before the delay ends.
            FGameUtil::DelayExecute(cConfusedSeconds, [self] {
                if (FUnitAIBear* bear = self.Get()) bear->Reset();
            });
        }
        return;
    }
    // A waiting bait cuts the meal short: a queue of A, B becomes B, and the bear charges at B. If
    // B no longer exists, no charge starts and the next update resets.
    if (mTriggerUnits.size() > 1) {
        mTriggerUnits.erase(mTriggerUnits.begin());
        // With no other bait waiting, the bear stays only while it and the bait share a tile; if
        // either is moved, it resets.
        ChargeNextTarget();
    } else if (bait->TilePosition() != owner->TilePosition()) {
        Reset();
    }
}

// The queue must be emptied along with the rest: a leftover entry would keep the next "Trigger"
// from being the first, and no charge would start. The final-bait flag is not touched here; Init
// clears it.
void FUnitAIBear::Reset() {
    if (FUnit* owner = Owner())
        if (FWorld* world = owner->World()) world->SpawnEffect("LeafPoof", owner, {0, 0}, cEffectSortingOrder);
    mTriggerUnits.clear();
    mOnTriggerUnit = false;
    mPath.reset();
    FUnitAIBase::Reset();
}

bool FUnitAIBear::CollidedWithUnit(FUnit* other) {
    FUnit* owner = Owner();
    if (!owner || !other) return true;
    // The bait it is charging at is what it came for: it walks onto it, since a swipe would break a bait that can
    // be struck (a switch the player hits) before the bear could eat there.
    if (!mTriggerUnits.empty() && mTriggerUnits.front().Get() == other) return false;
    // The impassable tag outweighs the attackable one, so a unit with both stops the bear
    // unharmed.
    if (!other->IsTag("Attackable") || other->IsTag("BearImpassable")) return true;
    other->OnAttacked(owner, owner->Forward() * cSwipeStrength, true, nullptr);
    owner->PlaySoundSet("Bear_Swipe");
    return false;
}

void FUnitAIBear::ExitComplete(FUnit& unit) {
    FWorld* world = unit.World();
    if (!world) return;
    // The position is read before the removal because the effect is spawned there once the unit
    // has left the world.
    const engine::Vector2 at = unit.Position2();
    world->RemoveUnit(&unit, 0);
    world->SpawnEffect("LeafPoof", at, cEffectSortingOrder);
}

}  // namespace game
