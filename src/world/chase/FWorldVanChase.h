#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Task.h"
#include "units/chase/FBikeContestant.h"
#include "world/FWorld.h"

namespace engine {
class GameObject;
}

namespace game {

class FAnimationController;
class FUnit;

/// The lane chase: the player rides a velocipede along three lanes while the view scrolls right, and a steam
/// wagon behind keeps steering into the player's lane. Obstacles come in random lanes; whoever rides into one is
/// hurt. A tap moves the player one lane toward it. The wagon is beaten when obstacles have worn it down to its
/// last point, blows up, and the world moves on to the map of its "LeadsTo". The room's picture scrolls past as
/// two copies that leapfrog each other.
class FWorldVanChase : public FWorld {
public:
    using ContestantStates = FBikeContestant::ContestantStates;

    /// Registers the kind "FWorldVanChase", chosen by the special map type "VanChase".
    static void RegisterKind();

    static constexpr float cTimeBetweenLaneChecksAfterPlayerMove = 1.0f;
    static constexpr float cDefaultTimeBetweenLaneChecks = 0.5f;
    /// Tiles per second: the view's scroll and the wagon's speed.
    static constexpr float cDefaultMoveSpeed = 7.0f;
    static constexpr float cDefaultTimeBetweenVanEvents = 5.0f;
    static constexpr float cPlayerMoveSpeed = 7.21f;
    static constexpr int cLaneCount = 3;
    static constexpr float cLaneSpacing = 1.3f;
    static constexpr std::string_view cDefaultOpponent = "BikerDude";
    static constexpr std::string_view cOpponentName = "Opponent";
    /// The wagon's health stages: below the first it charges, below the second it also fires, and at the
    /// transitions it changes its look.
    static constexpr int cChargeBelowHP = 8;
    static constexpr int cFireBelowHP = 5;
    static constexpr int cSecondLookHP = 7;
    static constexpr int cThirdLookHP = 4;
    static constexpr int cBeatenBelowHP = 2;

    static engine::Task Init(std::string worldName, std::optional<FPlayerStartParams> startParams);

    void Start() override;
    void LoadSpecialUnits(math::FPoint2 playerstart) override;
    engine::Task PostSceneLoad(bool revealWorld) override;
    void FixedUpdate() override;
    /// The chase clamps no camera.
    void LateUpdate() override {}
    bool HandleWorldTap(engine::Vector3 screenPos, bool force) override;
    bool HandleWorldHold(engine::Vector3 /*screenPos*/) override { return false; }
    void ReleaseStuff() override;

    void Win();
    void Lose();

    // What the chase shows of itself, for its pages and tests.
    FBikeContestant& PlayerContestant() { return mPlayerContestant; }
    FBikeContestant& VanContestant() { return mVanContestant; }
    const std::array<engine::Vector3, cLaneCount>& Lanes() const { return mLanes; }
    const std::vector<engine::Ref<FUnit>>& Obstacles() const { return mObstacles; }
    bool RaceComplete() const { return mRaceComplete; }
    float NextObstacleSpawn() const { return mNextObstacleSpawn; }
    float NextVanEventCheck() const { return mNextVanEventCheck; }
    float CameraHalfWidth() const { return mCameraHalfWidth; }
    float TimeBetweenLaneChecks() const { return mTimeBetweenLaneChecks; }
    bool VanEventRunning() const { return static_cast<bool>(mVanEventRoutine); }
    FAnimationController* LaneWarningBubble(int lane) const;
    const std::vector<engine::Weak<engine::GameObject>>& WorldSprites() const { return mWorldSprites; }

    int GetCurrentLane(const FUnit* unit) const;
    bool IsObstacleInLane(int lane) const;
    bool SwitchLanes(FBikeContestant& contestant, int direction, bool checkUnits);
    FBikeContestant* GetContestantInDirection(const FUnit* unit, engine::Vector2 dir, float distance);
    void SpawnObstacle();
    void SpawnObstacleInLane(int lane);
    void RemoveObstacle(FUnit* unit, FUnit* hitBy);
    void HitContestant(FBikeContestant* contestant, int damage);

private:
    using LaneFlags = std::array<bool, cLaneCount>;

    // Set-up (FWorldVanChase.cpp).
    void MakeLanes(const FUnit& player);
    void MakeLaneWarningBubbles();
    void ReadObstacleLists();
    bool SpawnVan();
    void MakeWorldSprites();
    void PlaceCameraAndRiders();
    /// A chase without its wagon cannot be played: it is logged and the main menu comes back.
    void AbandonChase(const std::string& why);
    bool StillPlaying() const;
    engine::Task DoChaseIntro();

    // The ride (FWorldVanChaseRiders.cpp).
    void UpdateLanesAndContestants(float dt, bool logic, bool anims);
    void UpdateContestant(FBikeContestant& contestant, float dt, bool logic, bool anims, LaneFlags& flags);
    void MoveContestant(FBikeContestant& contestant, float dt);
    void HitObstacles(FBikeContestant& contestant, LaneFlags& flags);
    void SteerVan(FBikeContestant& contestant);
    void UpdateShake(FBikeContestant& contestant);
    void LeapfrogBackground();
    void UpdateLaneWarningBubbles(float dt, const LaneFlags& flags);
    void RemoveObstaclesBehindView();
    void RemoveUnitImmediate(FUnit* unit);
    void FlyOff(FUnit& unit);
    void ShowVanDamage(FUnit& van, int hpBefore);

    // Events and the end (FWorldVanChaseEvents.cpp).
    void CheckEndConditions();
    void ChooseVanEvent();
    void StopVanEvent();
    /// Waits for game time, which stands still while the world is paused.
    engine::Task WaitGameSeconds(float seconds);
    engine::Task DoVanCharge();
    engine::Task DoVanFireGun();
    engine::Task DoWin();
    engine::Task EndLevel();

    float mTimeBetweenLaneChecks = cDefaultTimeBetweenLaneChecks;
    std::vector<engine::Weak<engine::GameObject>> mWorldSprites;
    std::array<engine::Vector3, cLaneCount> mLanes{};
    std::array<engine::Ref<FAnimationController>, cLaneCount> mLaneWarningBubbles{};
    std::vector<engine::Ref<FUnit>> mObstacles;
    float mCameraHalfWidth = 0.0f;
    float mCameraHalfHeight = 0.0f;
    bool mSwitchedThisDrag = false;
    std::array<std::vector<std::string>, cLaneCount> mObstacleProtoUnits;
    float mNextObstacleSpawn = -1.0f;
    float mTimeRemaining = 0.0f;
    float mNextVanEventCheck = 0.0f;
    std::vector<std::string> mPossibleVanEvents;
    engine::TaskHandle mVanEventRoutine;
    engine::TaskHandle mIntroRoutine;
    bool mRaceComplete = false;
    FBikeContestant mPlayerContestant;
    FBikeContestant mVanContestant;
};

}  // namespace game
