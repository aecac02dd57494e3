#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "units/FUnitActionBase.h"
#include "world/FPather.h"

namespace game {

/// A unit's walk along a tile path, to a tile or into range of a target unit. It plans its route when it starts
/// (or follows one it was given), re-plans when blocked or when its target steps onto its destination, and on
/// arrival at a target hands over to the behaviour's work, so that reaching an enemy leads straight into the
/// attack. For the player it also drives the world's move indicator and the rush at an attack target.
class FUnitActionMove : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Path = 1, Move = 2, Fail = 3, Success = 4 };
    using Callback = std::function<void(FUnit&)>;

    static constexpr const char* cDefaultAttackRushParticle = "DashDust";
    /// How much faster a rushing player runs over the last tiles before its target.
    static constexpr float cAttackRushSpeedFactor = 4.0f;
    static constexpr float cTrailJitter = 0.25f;
    static constexpr int cTrailSortingOrder = 20;

    FUnitActionMove(int newID, FUnit* owner);

    /// Follows the given route; with a target unit the range counts from its edge.
    void SetPath(const FPath& path, FUnit* targetUnit, float targetRange, bool singleAxis);
    void SetTarget(FUnit* targetUnit, float targetRange, bool singleAxis);
    void SetTargetPosition(math::FPoint2 targetPosition, float targetRange, bool singleAxis);
    /// A straight walk from the tile the unit stands on to the point, with no search of its own.
    void SetStraightPath(math::FPoint2 point);

    bool Start() override;
    void Update(float deltaTime) override;
    /// Runs once: clears the player's move indicator, ends the walk loop and, unless the move arrived, runs the
    /// failure callbacks.
    void Stop() override;
    bool IsInRange(FUnit* targetUnit);
    /// One puff of dash dust around the unit, as rushes and charges leave behind them.
    static void SpawnDashDust(FUnit& unit);

    int TargetID() const override { return mTargetUnitID; }
    math::FPoint2 TargetTile() const override { return mTargetPosition; }
    bool IsMove() const override { return true; }
    bool GetIsFailed() const override { return mState == States::Fail; }
    bool GetIsSuccessful() const override { return mState == States::Success; }
    bool GetIsFinished() const override { return mState == States::Fail || mState == States::Success; }

    States State() const { return mState; }
    const FPath& Path() const { return mPath; }
    int CurrentWaypointIndex() const { return mCurrentWaypointIndex; }
    int Retries() const { return mRetries; }

    bool CheckUnits = true;
    std::string OverrideWalkAnim;
    float OverrideSpeed = -1;
    bool IsAttackRush = false;
    std::string TrailParticle;
    float ParticleSpawnInterval = 0.05f;
    bool PathfindAtEveryWaypoint = true;
    std::vector<int> IgnoreUnits;
    /// Run with the owner when the move arrives.
    std::vector<Callback> MoveSuccessAction;
    /// Run with the owner when the move fails or is stopped before it arrived.
    std::vector<Callback> MoveFailAction;
    /// The unit turns toward where it walks.
    bool SetAnimation = true;

private:
    void SetState(States state);
    /// The state a path search leads to.
    States SearchPath();
    void EnterMove();
    void RunCallbacks(const std::vector<Callback>& callbacks);
    void TellPlayerMoveComplete();
    void SpawnTrail();

    States mState = States::None;
    FPath mPath;
    int mCurrentWaypointIndex = -1;
    bool mOwnsMoveTarget = false;
    int mTargetUnitID = -1;
    math::FPoint2 mTargetPosition = math::FPoint2::invalid;
    float mTargetRange = 0;
    int mRetries = 0;
    int mRetryCap = -1;
    bool mSingleAxis = false;
    bool mPlayingWalkAnim = false;
    float mLastParticleSpawn = 0;
    bool mStopped = false;
};

}  // namespace game
