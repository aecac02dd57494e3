#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics2d/Physics2D.h"

namespace game {

class FAnimationController;
class FProtoWeapon;
class FUnit;

/// A swing or a shot: a short-lived object that sits one tile ahead of its attacker or flies along a vector,
/// tests every fixed step what it touches, stuns and hurts the units it may hit, and ends with an impact. Made
/// only by `FUnit::Attack`; destroyed, never pooled.
class FWeaponObj final : public engine::Component {
public:
    static constexpr int cMaxHits = 20;
    /// How near a wall's centre must be to the object on one axis to stop it.
    static constexpr float cWallAxisTolerance = 0.4f;

    /// Lets object templates name the component, with its "ExistTime" and "CollideRadius".
    static void RegisterFactory();

    void Start() override;
    void FixedUpdate() override;

    /// Life in seconds of game time, from the template; -1 or less sets no end.
    float ExistTime = -1;
    /// Radius of the collision circle, from the template.
    float CollideRadius = 0.25f;
    engine::Weak<FUnit> Target;
    engine::Weak<FUnit> Owner;
    /// World units per second; zero for melee.
    engine::Vector2 MoveVector{0, 0};
    const FProtoWeapon* ProtoWeapon = nullptr;
    /// Where a ranged shot lands; zero means none.
    engine::Vector2 LandPosition{0, 0};
    float StunTime = 0;

    bool HitSomething() const { return mHitSomething; }

private:
    void TryPlayWeaponAnimation();
    void DoCollision();
    bool ShouldHitUnit(const FUnit* unit) const;
    void DoHitUnit(FUnit& unit);
    void HitSomethingNow();
    bool PassedLandPosition() const;
    float FrameTime() const;
    void PutAt(engine::Vector2 point);

    engine::Ref<FAnimationController> mAnimController;
    bool mHitSomething = false;
    float mExistUntilTime = -1;
    std::array<engine::RaycastHit2D, cMaxHits> mHits{};
};

}  // namespace game
