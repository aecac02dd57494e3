/*
 * Drives an owl through four states: woken, it flies up beside the player, waits, swoops past the
 * player on a curved tween and then rests, after which it flies up again or, with the player
 * beyond its leash, heads home asleep. FlyUp and DoSwoop set the state and start the moves that
 * Update waits on. A finished swoop and one cut short by a hit or a stun both end in
 * SwoopComplete. Each swoop hits the player at most once.
 */
#include "units/enemies/FUnitAIEnemyOwl.h"

#include <algorithm>
#include <array>

#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

// Whole tile coordinates are the centres, so no half tile is added: (3, 4) becomes (3, 4, z).
engine::Vector3 TileCentre(math::FPoint2 tile, float z) {
    return {static_cast<float>(tile.x), static_cast<float>(tile.y), z};
}

}  // namespace

void FUnitAIEnemyOwl::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemyOwl", &FUnitAIRegistry::MakeKind<FUnitAIEnemyOwl>);
}

void FUnitAIEnemyOwl::Update(float deltaTime) {
    FUnitAIEnemy::Update(deltaTime);
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    // Without a living player the state machine stands still; only the base update has run.
    if (!owner || !player || !player->AliveAndWell()) return;
    const float now = Gametime();
    switch (mState) {
        case OwlStates::Asleep: {
            // The flight home also happens in this state, so neither range nor aggro wakes the owl
            // until that move is over.
            if (GetHasMoveAction()) return;
            const float reach = owner->Weapon ? static_cast<float>(owner->Weapon->Range) : 0.0f;
            // Without a weapon there is no reach to test, and only aggro gained elsewhere can wake
            // the owl.
            if (owner->Weapon && owner->DistanceToUnitEdge(player, false) <= reach) {
                SetState(EnemyState::AGGROD);
                // The old actions are stopped before FlyUp adds its move, which would otherwise be
                // stopped too.
                StopActions();
                owner->SetIdle("Walk", true, true);
            }
            if (Aggrod()) FlyUp();
            return;
        }
        case OwlStates::Swooping:
            if (mHitPlayerThisSwoop) return;
            // The tween moves the object directly, so the owl's tile has to be brought in line
            // while it flies.
            owner->SyncTilePosition();
            if (HitPlayerThisFrame()) {
                DoHitPlayer();
                mHitPlayerThisSwoop = true;
            }
            return;
        case OwlStates::Flying:
            // The climb is an action, so the swoop waits for it to finish even when the timer has
            // already run out.
            if (!Actions().empty()) return;
            if (!owner->IsPlayingAnim("Walk")) owner->PlayAnim("Walk", true);
            // If DoSwoop finds no open tile, the state and the timer stay as they are and it is
            // tried again on the next update.
            if (now - mSwoopTime > cSecondsBeforeSwoop) DoSwoop();
            return;
        case OwlStates::Idle: {
            const int leash = owner->ProtoUnit ? owner->ProtoUnit->LeashDistance() : FProtoUnit::cDefaultLeashDistance;
            if (owner->DistanceToUnitEdge(player, false) >= static_cast<float>(leash)) {
                // The start data's position is preferred to the spawn point; if the result is
                // invalid, the owl falls asleep where it is.
                const math::FPoint2 home = owner->StartData() ? owner->StartData()->Position : SpawnPoint();
                if (home != math::FPoint2::invalid)
                    DoMoveToPoint(home, 0, false, false, false, {}, -1, {}, nullptr, nullptr);
                mState = OwlStates::Asleep;
            } else if (now - mIdleTime >= cIdleSeconds) {
                FlyUp();
            }
            return;
        }
    }
}

void FUnitAIEnemyOwl::FlyUp() {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!owner || !player) return;
    const math::FPoint2 here = owner->TilePosition();
    const math::FPoint2 there = player->TilePosition();
    const int side = owner->Position2().x >= player->Position2().x ? 1 : -1;
    // The owl climbs away from the player on the side it is already on, and ends above both. If
    // cFlyUpTiles were 3, an owl at (5, 2) and a player at (3, 4) would give x = 5 + 3 = 8 and y =
    // max(5, 7) = 7, before the room's bounds are applied.
    math::FPoint2 target{here.x + cFlyUpTiles * side, std::max(here.y + cFlyUpTiles, there.y + cFlyUpTiles)};
    if (FRoom* room = owner->Room()) target = room->ClampPoint(target);
    DoMoveToPoint(target, 0, false, false, false, {}, -1, {}, nullptr, nullptr);
    mState = OwlStates::Flying;
    // The wait for the swoop counts from the start of the climb, not from its end.
    mSwoopTime = Gametime();
}

void FUnitAIEnemyOwl::DoSwoop() {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!room || !player || !owner->GO()) return;
    const math::FPoint2 there = player->TilePosition();
    // The goal lies beyond the player in the player's own row, so the flight line leads through
    // the player instead of ending there.
    const int pastX = owner->TilePosition().x < there.x ? there.x + cSwoopPastTiles : there.x - cSwoopPastTiles;
    const FTile* tile = room->GetClosestOpenTile({pastX, there.y}, true, player, true, false, nullptr);
    if (!tile) return;

    const engine::Vector3 from = owner->Position();
    const engine::Vector3 to = TileCentre(tile->Position(), from.z);
    // The middle point is pulled below the straight line to bend the path: from (2, 6) to (8, 2)
    // the midpoint is (5, 4), lowered by cSwoopDip.
    const engine::Vector3 middle = (from + to) * 0.5f - engine::Vector3(0, cSwoopDip, 0);
    owner->FacePosition(tile->Position());
    float delay = cSwoopWindUpSeconds;
    if (mState != OwlStates::Asleep) {
        owner->PlayAnim("Attack", true);
    } else {
        owner->PlayAnim("WakeUp", false);
        owner->QueueAnim("Attack", true);
        delay = owner->GetCurrentAnimLength();
    }
    // The time grows with the distance, but the minimum keeps a short swoop from being over too
    // quickly.
    const float seconds = std::max(cMinSwoopSeconds, cSwoopSecondsPerTile * glm::distance(from, to));
    engine::Weak<FUnitAIEnemyOwl> self(this);
    engine::TweenEngine::Path(owner->GO(), "Position", {from, middle, to}, seconds)
        ->SetDelay(delay)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self] {
            if (FUnitAIEnemyOwl* owl = self.Get()) owl->SwoopComplete();
        });
    // Set only once the tween exists; the early returns above leave the previous state in force.
    mState = OwlStates::Swooping;
    mHitPlayerThisSwoop = false;
}

void FUnitAIEnemyOwl::SwoopComplete() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->SyncTilePosition();
    owner->PlayAnim("Walk", true);
    mState = OwlStates::Idle;
    // Starts the rest that Update measures before the next climb.
    mIdleTime = Gametime();
}

bool FUnitAIEnemyOwl::HitPlayerThisFrame() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || !owner->Visible() || !FWorld::Player) return false;
    // The list is a member reused between frames, so it is emptied first to keep units from an
    // earlier cast from counting as hit.
    mUnitsHit.clear();
    world->GetUnitsByCircleCast(owner->Position2(), cHitRadius, mUnitsHit);
    return std::find(mUnitsHit.begin(), mUnitsHit.end(), FWorld::Player.Get()) != mUnitsHit.end();
}

void FUnitAIEnemyOwl::DoHitPlayer() {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    FWorld* world = owner ? owner->World() : nullptr;
    // With input disabled the player is not struck, yet Update still marks the swoop as having
    // hit.
    if (!world || !player || !InputEnabled()) return;
    const math::FPoint2 here = player->TilePosition();
    std::array<math::FPoint2, 2> candidates{here + math::FPoint2{0, 1}, here + math::FPoint2{0, -1}};
    // The tile above or below is tried first at random, so the player is not always thrown the
    // same way across the flight line.
    if (math::FRandom::Generic().RangeInt(0, 1) == 1) std::swap(candidates[0], candidates[1]);
    engine::Vector2 push{0, 0};
    for (const math::FPoint2 candidate : candidates) {
        const FTile* tile = world->GetTile(candidate);
        if (tile && tile->GetPassable(player, nullptr)) {
            const engine::Vector3 centre = TileCentre(candidate, 0);
            // The push runs from the player's exact position to the tile's centre: from (3.2, 4)
            // to (3, 5) it is (-0.2, 1). If neither tile is open it stays zero and the hit still
            // lands.
            push = engine::Vector2(centre.x, centre.y) - player->Position2();
            break;
        }
    }
    player->OnAttacked(owner, push, false, owner->Weapon);
}

void FUnitAIEnemyOwl::EndSwoop() {
    // The tween is killed first, so it cannot go on moving an owl that is already idle.
    if (FUnit* owner = Owner(); owner && owner->GO()) engine::TweenEngine::KillTweensOf(owner->GO());
    SwoopComplete();
}

bool FUnitAIEnemyOwl::ProcessMessage(FUnitMessage& m) {
    FUnitAIEnemy::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (m.Message == "Attacked") {
        if (m.SenderID < 0 || !world || !world->GetUnitByID(m.SenderID)) return false;
        if (mState == OwlStates::Swooping)
            EndSwoop();
        else if (mState == OwlStates::Flying)
            mSwoopTime = Gametime();
    } else if (m.Message == "Stunned" && mState == OwlStates::Swooping) {
        // Unlike a hit, a stun ends the swoop without a check of the sender.
        EndSwoop();
    }
    return false;
}

}  // namespace game
