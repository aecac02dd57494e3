#pragma once

#include <cstdint>

#include "units/FUnitAIBase.h"

namespace game {

/// The behaviour of hostile units and the base of most hostile and wandering kinds. An enemy idles along its
/// patrol points, turns on the player when it comes close and in sight (or bumps into it, hits it or knocks it
/// back), keeps chasing and attacking through idle actions that look again every step, and leashes back to its
/// route or home when it strays too far or keeps failing to reach the player.
class FUnitAIEnemy : public FUnitAIBase {
public:
    enum class EnemyState : std::int32_t { IDLE = 0, AGGROD = 1, LEASHING = 2 };

    /// Reach of an unarmed enemy's sight-aggro, and what a weapon's range gains on top.
    static constexpr float cUnarmedAggroReach = 1.2f;
    static constexpr float cWeaponAggroMargin = 0.2f;
    static constexpr float cFacingAggroDot = 0.75f;
    static constexpr float cSurpriseOffsetX = -0.5f;
    static constexpr float cSurpriseOffsetY = 0.5f;

    explicit FUnitAIEnemy(FUnit* owner);

    /// Registers the "Enemy" kind.
    static void RegisterKind();

    void Init() override;
    void Update(float deltaTime) override;
    /// The player bumping into an idle enemy aggroes it; the other unit always blocks.
    bool CollidedWithUnit(FUnit* other) override;
    void BecomeAggroed() override { SetState(EnemyState::AGGROD); }
    /// Queues what the enemy does when its queue is empty: the base looks around and chases.
    virtual void AddIdleAction(float deltaTime);

    /// Entering AGGROD from another state shows surprise over the enemy.
    void SetState(EnemyState state);
    void SetPayingAttention(bool paying);
    void Leash();
    /// Walks on to the next reachable patrol point, or home; false when there is nowhere to go.
    bool MoveToNextWaypoint();

    bool Aggrod() const { return State == EnemyState::AGGROD; }
    bool PayingAttention() const { return mPayingAttention; }

    EnemyState State = EnemyState::IDLE;
    bool CanLeash = true;

protected:
    bool mShouldAggro = true;
    bool mMustFaceTargetToAggro = false;

private:
    bool PlayerClose(FUnit& player);
    bool StrayedTooFar() const;

    bool mPayingAttention = true;
};

}  // namespace game
