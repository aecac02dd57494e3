/*
 * Carries out one swing or shot from its first collision test to its impact. Start tests for
 * contact at once and plays the weapon's animation if nothing was hit; after that FixedUpdate
 * checks the world, the lifetime and the collision, then moves the object and checks its landing
 * point. DoCollision finds what was touched and passes units through ShouldHitUnit to DoHitUnit.
 * Contact and landing both end in HitSomethingNow, whose mHitSomething flag makes later steps
 * return at once. Owner must be set before Start, since the world is reached through it.
 */
#include "units/FWeaponObj.h"

#include <cmath>

#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "engine/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentFactories.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr float cDirectionEpsilon = 1e-5f;
constexpr int cEffectSortingOrder = 200;

// A zero vector stays zero instead of being divided by its length, so a weapon that stands still
// gives DoCollision a zero direction.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : engine::Vector2(0, 0);
}

FWorld* WorldOf(const FUnit* unit) {
    return unit ? unit->World() : nullptr;
}

}  // namespace

void FWeaponObj::RegisterFactory() {
    engine::ComponentFactories::Add("FWeaponObj", [](const engine::ComponentFields& fields) {
        auto weapon = engine::Make<FWeaponObj>();
        weapon->ExistTime = fields.Float("ExistTime", weapon->ExistTime);
        weapon->CollideRadius = fields.Float("CollideRadius", weapon->CollideRadius);
        return engine::Ref<engine::Component>(weapon);
    });
}

float FWeaponObj::FrameTime() const {
    // The world runs on the fixed step alone, so the weapon's motion is measured in it.
    return engine::Time::FixedDeltaTime();
}

void FWeaponObj::Start() {
    FWorld* world = WorldOf(Owner.Get());
    // With ExistTime 0.5 and a game time of 12 the end is 12.5; an object that has hit nothing is
    // destroyed on the first running step at or after it.
    if (ExistTime > -1 && world) mExistUntilTime = ExistTime + world->Gametime();
    // A target already in reach is hit here, before the first fixed step, and a weapon that ended
    // this way gets no animation.
    DoCollision();
    if (!mHitSomething) TryPlayWeaponAnimation();
}

void FWeaponObj::TryPlayWeaponAnimation() {
    if (!ProtoWeapon || Go().ChildCount() == 0) return;
    FAnimDef* def = FAnimDefManager::GetAnimDef(ProtoWeapon->Visual);
    const int type = FAnimDefManager::GetAnimTypeID("Play");
    if (!def || type < 0) return;
    mAnimController = engine::Make<FAnimationController>(ProtoWeapon->Visual, def, Go().Child(0));
    if (FUnit* owner = Owner.Get()) mAnimController->SetFacing(owner->Facing);
    if (!mAnimController->PlayAnim(type, true, std::nullopt, false, true)) mAnimController = nullptr;
}

void FWeaponObj::FixedUpdate() {
    if (mHitSomething) return;
    FWorld* world = WorldOf(Owner.Get());
    // A swing or shot belongs to its attacker's world and ends with either.
    if (!world) {
        Go().Destroy();
        return;
    }
    const FWorldGameState state = world->State();
    // PAUSED freezes everything, LOGIC_PAUSED still advances the animation but not life, hits or
    // motion, and ANIM_PAUSED further down does the reverse.
    if (state == FWorldGameState::PAUSED) return;
    const float dt = FrameTime();
    if (state == FWorldGameState::LOGIC_PAUSED) {
        if (mAnimController) mAnimController->Update(dt);
        return;
    }
    if (world->Gametime() >= mExistUntilTime) {
        Go().Destroy();
        return;
    }
    // Tested before the move, over the distance this step will cover, so a fast shot does not jump
    // past a collider that lies between two positions.
    DoCollision();
    if (mHitSomething) return;
    if (glm::length(MoveVector) > 0) {
        const engine::Vector3 at = Go().Position();
        Go().SetPosition(at + engine::Vector3(MoveVector.x, MoveVector.y, 0) * dt);
        if (LandPosition != engine::Vector2(0, 0) && PassedLandPosition()) {
            // Moved back from the overshoot first, because HitSomethingNow places the impact where
            // the object stands.
            PutAt(LandPosition);
            HitSomethingNow();
            return;
        }
    }
    if (state != FWorldGameState::ANIM_PAUSED && mAnimController) mAnimController->Update(dt);
}

// Compares the direction to the landing point with the direction of flight. Flying along (1, 0) to
// land at (5, 0), the two agree at x = 4.9; at x = 5.1 the first is (-1, 0) and the difference is
// 2, which counts as passed. Exactly on the point the first is zero and the difference is 1, so
// that counts too. MoveVector must therefore point straight at LandPosition.
bool FWeaponObj::PassedLandPosition() const {
    const engine::Vector3 at = Go().Position();
    const engine::Vector2 toLand = Normalised(LandPosition - engine::Vector2(at.x, at.y));
    const engine::Vector2 moving = Normalised(MoveVector);
    return glm::length(toLand - moving) > cDirectionEpsilon;
}

void FWeaponObj::PutAt(engine::Vector2 point) {
    Go().SetPosition({point.x, point.y, 0});
}

void FWeaponObj::DoCollision() {
    FUnit* owner = Owner.Get();
    FWorld* world = WorldOf(owner);
    if (!world || mHitSomething) return;
    const engine::Vector3 at3 = Go().Position();
    const engine::Vector2 at{at3.x, at3.y};
    // A speed of 10 and a step of 0.02 sweep the circle 0.2 units ahead; a swing that stands still
    // has a distance of 0 and tests the circle where it is.
    const float distance = glm::length(MoveVector) * FrameTime();
    const int count = engine::Physics2D::CircleCast(at, CollideRadius, Normalised(MoveVector), distance, mHits);
    bool contact = false;
    for (int i = 0; i < count && !mHitSomething; ++i) {
        const engine::RaycastHit2D& hit = mHits[static_cast<std::size_t>(i)];
        if (!hit.collider || hit.IsTrigger() || !hit.collider->Owner()) continue;
        engine::GameObject* go = hit.collider->Owner();
        FUnit* unit = world->GetUnitFromGO(go);
        if (unit && ShouldHitUnit(unit)) {
            // Contact is remembered instead of ending the weapon at once, so a further unit in the
            // same cast can still be hit.
            contact = true;
            PutAt(hit.point);
            DoHitUnit(*unit);
            continue;
        }
        if (contact) {
            HitSomethingNow();
            return;
        }
        FTile* tile = unit ? nullptr : world->GetTileFromGO(go);
        if (!tile || tile->TerrainPassable() || tile->Hole()) continue;
        const engine::Vector2 centre{static_cast<float>(tile->Position().x), static_cast<float>(tile->Position().y)};
        // Walls stop the weapon only when roughly in line with it: from (3, 2) a wall centred at
        // (4, 2.3) is 0.3 off on y and stops it, while one at (4, 2.5) is beyond 0.4 on both axes
        // and is passed.
        const bool onAxis =
            std::fabs(centre.x - at.x) <= cWallAxisTolerance || std::fabs(centre.y - at.y) <= cWallAxisTolerance;
        if (!onAxis) continue;
        contact = true;
        PutAt(hit.point);
        // A copy: a hit may remove units from the tile.
        const std::vector<engine::Ref<FUnit>> standing = tile->Units();
        // At most one unit on the wall's tile is hit through this loop, the first that
        // ShouldHitUnit accepts.
        for (const auto& standingUnit : standing)
            if (ShouldHitUnit(standingUnit.Get())) {
                DoHitUnit(*standingUnit);
                break;
            }
    }
    if (contact) HitSomethingNow();
}

// A ranged weapon passes units that do not block projectiles, one limited to its target passes
// everyone else, and one with a landing point passes enemies. The attacker itself is never hit.
bool FWeaponObj::ShouldHitUnit(const FUnit* unit) const {
    if (!unit || !ProtoWeapon) return false;
    if (ProtoWeapon->Type == "Ranged" && !(unit->ProtoUnit && unit->ProtoUnit->BlocksProjectiles())) return false;
    if (ProtoWeapon->OnlyDamageTarget && unit != Target.Get()) return false;
    if (LandPosition != engine::Vector2(0, 0) && unit->IsTag("EnemyCharacter")) return false;
    return unit != Owner.Get();
}

void FWeaponObj::DoHitUnit(FUnit& unit) {
    FUnit* owner = Owner.Get();
    // Holds the unit through both calls, in case the stun or the attack makes its other holders
    // let go of it.
    engine::Ref<FUnit> keep(&unit);
    if (StunTime > 0 && unit.IsTag("EnemyCharacter")) unit.OnStunned(owner, StunTime);
    if (ProtoWeapon && ProtoWeapon->Damage > 0) unit.OnAttacked(owner, std::nullopt, false, ProtoWeapon);
}

void FWeaponObj::HitSomethingNow() {
    if (mHitSomething) return;
    // Set before the impact is made, so a second call returns above and the impact appears once.
    mHitSomething = true;
    FUnit* owner = Owner.Get();
    FWorld* world = WorldOf(owner);
    if (world && ProtoWeapon && !ProtoWeapon->ImpactFX.empty()) {
        const engine::Vector3 at3 = Go().Position();
        const math::FPoint2 tile = FPoint2Extensions::ToFPoint2({at3.x, at3.y});
        const bool impactIsUnit = FApp::ProtoUnitManager && FApp::ProtoUnitManager->GetProtoUnit(ProtoWeapon->ImpactFX);
        FRoom* room = owner->Room();
        FTile* open =
            impactIsUnit && room ? room->GetClosestOpenTile(tile, true, nullptr, false, false, nullptr) : nullptr;
        // The unit is spawned only if the closest open tile is the impact tile itself; it is not
        // shifted to a neighbour. For a weapon named Bomb the fallback effect is Bomb_Impact.
        if (open && open->Position() == tile) {
            int spawnedID = -1;
            world->SpawnUnitAtPosition(ProtoWeapon->ImpactFX, tile, spawnedID, false);
        } else {
            // A unit that cannot land shows the weapon's own impact instead.
            const std::string effect = impactIsUnit ? ProtoWeapon->Name + "_Impact" : ProtoWeapon->ImpactFX;
            world->SpawnEffect(effect, {at3.x, at3.y}, cEffectSortingOrder);
        }
    }
    Go().Destroy();
}

}  // namespace game
