#pragma once

#include <cstdint>
#include <vector>

#include "units/FUnitAIEnemy.h"

namespace game {

/// An owl that sleeps on its perch until the player comes within reach, then flies up above the player and swoops
/// down across it in an arc, hitting it at most once a swoop, lands, and flies up again; it flies home and sleeps
/// once the player has got away.
class FUnitAIEnemyOwl : public FUnitAIEnemy {
public:
    enum class OwlStates : std::int32_t { Asleep = 0, Swooping = 1, Flying = 2, Idle = 3 };

    /// How far above (and beside) the owl, and the player, it flies up.
    static constexpr int cFlyUpTiles = 2;
    /// How far past the player a swoop ends, and how far below the straight line its arc dips.
    static constexpr int cSwoopPastTiles = 2;
    static constexpr float cSwoopDip = 2.0f;
    static constexpr float cSecondsBeforeSwoop = 2.0f;
    static constexpr float cIdleSeconds = 3.0f;
    static constexpr float cSwoopWindUpSeconds = 1.0f;
    static constexpr float cMinSwoopSeconds = 0.4f;
    static constexpr float cSwoopSecondsPerTile = 0.25f;
    static constexpr float cHitRadius = 0.4f;

    using FUnitAIEnemy::FUnitAIEnemy;

    /// Registers the "EnemyOwl" kind.
    static void RegisterKind();

    void Update(float deltaTime) override;
    /// The owl has no idle action: its own step decides what it does.
    void AddIdleAction(float /*deltaTime*/) override {}
    /// Everything blocks the owl, and bumping into it wakes nothing.
    bool CollidedWithUnit(FUnit* /*other*/) override { return true; }
    /// A hit lands a swooping owl and puts off a flying owl's swoop; hits always do damage.
    bool ProcessMessage(FUnitMessage& m) override;

    void FlyUp();
    void DoSwoop();
    void SwoopComplete();
    bool HitPlayerThisFrame();
    void DoHitPlayer();

    OwlStates OwlState() const { return mState; }

private:
    void EndSwoop();

    OwlStates mState = OwlStates::Asleep;
    float mIdleTime = 0;
    bool mHitPlayerThisSwoop = false;
    float mSwoopTime = 0;
    std::vector<FUnit*> mUnitsHit;
};

}  // namespace game
