/*
 * While the treat lies untaken, Update calls the nearest suitable enemy over and checks that it is
 * still coming. Before the collect mCalledUnit is the enemy on its way; afterwards it is the unit
 * whose life keeps the treat in the world. A called enemy has its attention switched off, and it
 * comes back through ReleaseCalledUnit, the move's fail action or the action queued after the
 * treat is eaten.
 */
#include "units/props/FUnitAIChillbarCollectible.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/FProtoUnit.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionCallMethod.h"
#include "units/actions/FUnitActionMove.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FWorld.h"

namespace game {

namespace {

FUnitAIEnemy* EnemyBehaviour(const FUnit* unit) {
    return unit ? dynamic_cast<FUnitAIEnemy*>(unit->AI()) : nullptr;
}

bool ImmuneToStun(const FUnit& unit) {
    return unit.ProtoUnit && unit.ProtoUnit->ImmuneToStun();
}

}  // namespace

FUnitAIChillbarCollectible::FUnitAIChillbarCollectible(FUnit* owner) : FUnitAICollectible(owner) {
    mOnlyPlayerCollectable = false;
    FWorld* world = owner ? owner->World() : nullptr;
    // An absolute game time, fixed at construction, which Update compares with the clock.
    mExpirationTime = (world ? world->Gametime() : 0.0f) + cExpirationTime;
}

void FUnitAIChillbarCollectible::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIChillbarCollectible", &FUnitAIRegistry::MakeKind<FUnitAIChillbarCollectible>);
}

void FUnitAIChillbarCollectible::Update(float deltaTime) {
    FUnitAICollectible::Update(deltaTime);
    FUnit* owner = Owner();
    if (!owner) return;
    const float now = Gametime();
    if (!mCollected) {
        if (FUnit* called = mCalledUnit.Get()) {
            const FUnitAIBase* ai = called->AI();
            // An enemy now heading for another tile has been diverted; letting it go frees the
            // treat to call again.
            if (!ai || ai->GetCurrentTargetTile() != owner->TilePosition()) ReleaseCalledUnit();
        } else if (now - mLastCallAttempt > cTimeBetweenCalls) {
            TryCallUnit();
            // Stamped even when nobody came, so the search is not repeated every frame.
            mLastCallAttempt = now;
        }
        // Time runs out for an untaken treat even with an enemy on its way.
        if (now < mExpirationTime) return;
    } else {
        // Taken: the treat lingers while whoever has it lives.
        FUnit* called = mCalledUnit.Get();
        if (called && called->AliveAndWell()) return;
    }
    Expire();
}

void FUnitAIChillbarCollectible::Expire() {
    // Comes before the removal, so an enemy still walking over is not left inattentive.
    ReleaseCalledUnit();
    FUnit* owner = Owner();
    if (FWorld* world = owner ? owner->World() : nullptr) world->RemoveUnit(owner, 0);
}

void FUnitAIChillbarCollectible::TryCallUnit() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    const engine::Vector2 at = owner->Position2();
    mCallTargets.clear();
    world->GetUnitsByCircleCast(at, cCallRadius, mCallTargets);
    // Nearest first, so the first enemy to pass the checks below is the closest; equal distances
    // keep the order of the cast.
    std::stable_sort(mCallTargets.begin(), mCallTargets.end(), [at](const FUnit* a, const FUnit* b) {
        return glm::length(a->Position2() - at) < glm::length(b->Position2() - at);
    });
    // A copy, so a call in the loop that refills mCallTargets cannot upset the iteration.
    const std::vector<FUnit*> candidates = mCallTargets;
    for (FUnit* unit : candidates) {
        FUnitAIEnemy* enemy = EnemyBehaviour(unit);
        // The attention check also passes over enemies that another treat has already called.
        if (!enemy || ImmuneToStun(*unit) || !enemy->PayingAttention() || !unit->CanSee(owner, false)) continue;
        enemy->StopActions();
        auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), unit);
        move->SetTargetPosition(owner->TilePosition(), 0, false);
        move->CheckUnits = true;
        // The move may fail after the enemy's behaviour is gone, hence the weak handle.
        engine::Weak<FUnitAIEnemy> weakEnemy(enemy);
        move->MoveFailAction.push_back([weakEnemy](FUnit&) {
            if (FUnitAIEnemy* e = weakEnemy.Get()) e->SetPayingAttention(true);
        });
        enemy->AddAction(move.Get());
        enemy->SetPayingAttention(false);
        mCalledUnit = unit;
        return;
    }
}

void FUnitAIChillbarCollectible::ReleaseCalledUnit() {
    FUnitAIEnemy* enemy = EnemyBehaviour(mCalledUnit.Get());
    // With nobody called, enemy is null and the method only clears the handle.
    if (enemy && !enemy->PayingAttention()) enemy->SetPayingAttention(true);
    mCalledUnit = nullptr;
}

void FUnitAIChillbarCollectible::DoCollect(FUnit* other) {
    if (!other || mCollected) return;
    // Must come before mCalledUnit is overwritten below, or the enemy called earlier would stay
    // inattentive.
    if (other != mCalledUnit.Get()) ReleaseCalledUnit();
    if (other->IsPlayer) {
        FUnitAICollectible::DoCollect(other);
        // Ties the treat's stay to the player's life in Update.
        mCalledUnit = other;
        return;
    }
    FUnitAIEnemy* enemy = EnemyBehaviour(other);
    if (!enemy) {
        FUnitAICollectible::DoCollect(other);
        return;
    }
    other->ShowEmote("Love", false, cLoveEmoteOffsetX, cLoveEmoteOffsetY);
    FUnit* owner = Owner();
    FWorld* world = other->World();
    if (!ImmuneToStun(*other) && world) {
        // An enemy already bound for this tile keeps its move, and the wait queues up behind it;
        // one that was going elsewhere drops its plans.
        if (owner && enemy->GetCurrentTargetTile() != owner->TilePosition()) enemy->StopActions();
        enemy->SetPayingAttention(false);
        auto wait = engine::Make<FUnitActionWait>(world->GetNextActionID(), other, cDistractedSeconds);
        engine::Weak<FUnitAIEnemy> weakEnemy(enemy);
        auto attend = engine::Make<FUnitActionCallMethod>(world->GetNextActionID(), other, [weakEnemy] {
            if (FUnitAIEnemy* e = weakEnemy.Get()) e->SetPayingAttention(true);
        });
        // The order matters: attention returns only after the wait of cDistractedSeconds.
        enemy->AddAction(wait.Get());
        enemy->AddAction(attend.Get());
    }
    // An enemy immune to stun gets here as well: it shows the emote and uses up the treat without
    // being distracted.
    CompleteCollect();
}

}  // namespace game
