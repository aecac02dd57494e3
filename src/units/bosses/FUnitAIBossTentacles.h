#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Task.h"
#include "math/FPoint2.h"
#include "units/FUnitAIBase.h"

namespace game {

class FRoom;
class FWorld;

/// The thing under the mere: a great body at the top of its arena, out of reach of every blade and shot. It drops
/// eggs round the arena, calls up waves of the Company's men and tentacles, and is hurt only when a beam of focused
/// lamplight (a unit tagged "Emitted") reaches one of its two tiles. Five such hits end the fight; it dies where it
/// lies and its body stays.
class FUnitAIBossTentacles : public FUnitAIBase {
public:
    static constexpr float cDefaultSpawnInterval = 6.0f;
    static constexpr float cSpawnIntervalMultiplier = 0.9f;
    static constexpr int cTotalStages = 5;
    /// Its second tile, this far to the right of its own.
    static constexpr int cSecondTileOffset = 3;
    static constexpr float cEnterDelaySeconds = 1.0f;
    /// Where the intro puts the player: this many rows below the body.
    static constexpr int cPlayerIntroRows = 5;
    static constexpr float cIntroWalkSeconds = 2.0f;
    static constexpr float cIntroSurpriseSeconds = 0.25f;
    static constexpr float cIntroZoomSeconds = 0.5f;
    static constexpr float cIntroRoarSeconds = 1.5f;
    static constexpr float cIntroBarSeconds = 1.0f;
    static constexpr float cHitZoomSeconds = 0.1f;
    static constexpr float cHitPauseSeconds = 2.9f;
    static constexpr float cWaveShowSeconds = 2.0f;
    static constexpr float cLeaveDelaySeconds = 2.0f;
    static constexpr float cExplosionSeconds = 0.15f;
    static constexpr float cExplosionSpread = 0.5f;
    /// The blast sounds with the eighth small explosion and every sixth after it.
    static constexpr int cFirstExplosionSound = 8;
    static constexpr int cExplosionSoundEvery = 6;
    /// An egg drops this far round the body: columns either side, rows below.
    static constexpr int cEggReach = 5;
    static constexpr int cEggNearestRow = -2;
    static constexpr int cEggFarthestRow = -8;
    /// Rows below the body between which a wave's tentacles rise.
    static constexpr int cTentacleNearestRow = 2;
    static constexpr int cTentacleFarthestRow = 6;
    static constexpr int cTentaclesPerWave = 3;
    static constexpr float cEnemyHoldSeconds = 2.0f;
    static constexpr float cTextOffsetY = 50.0f;
    static constexpr int cEffectSortingOrder = 200;
    static constexpr engine::Vector3 cZoomOffset{1, 0, 0};

    /// What each of the first four hits calls up; an empty name is no one.
    static constexpr std::array<std::array<std::string_view, 4>, 4> cSpawnSets{{
        {"VibroGuard", "VibroGuard", "PistolGuard", "PistolGuard"},
        {"Trenchcoat", "Trenchcoat", "Wrenchman", "Wrenchman"},
        {"Trenchcoat", "VibroGuard2", "Trenchcoat", "VibroGuard2"},
        {"Slug", "Slug", "Slug", ""},
    }};

    explicit FUnitAIBossTentacles(FUnit* owner);

    /// Registers the "BossTentacles" and "Tentacle" kinds.
    static void RegisterKinds();

    /// Waits for its room to be current, then wakes a second later.
    void Init() override;
    void Update(float deltaTime) override;
    /// A beam reaching its tiles is a hit; blows and shots are shrugged off with "Immune".
    bool ProcessMessage(FUnitMessage& m) override;
    /// "Intro", "Attack", "Idle" and "Hit" show how often it has been hit: "Idle01" before the first.
    std::string GetAnimName(std::string_view anim) const override;

    void CollectImportantUnits();
    void Enter();
    void SpawnSomethingBad();
    /// Spawns the unit of that prototype with a name of its own; an enemy holds still a moment, then fights.
    void SpawnUnit(const std::string& unitName, math::FPoint2 position);
    void NextBossStage();
    void SetupBossStage();
    void ActivateAllSwitches();
    bool AllSwitchesOn() const;
    void InitBottomLeft(bool show);
    void InitBottomRight(bool show);
    void StartLeave();
    void FinishLeave();

    int BossStage() const { return mBossStage; }
    bool EncounterStarted() const { return mEncounterStarted; }
    float SpawnInterval() const { return mSpawnInterval; }
    float LastSpawnTime() const { return mLastSpawnTime; }
    const std::vector<engine::Weak<FUnit>>& BottomLeftTentacles() const { return mBottomLeftTentacles; }
    const std::vector<engine::Weak<FUnit>>& BottomRightTentacles() const { return mBottomRightTentacles; }
    bool LeftTentaclesNeedReset() const { return mLeftTentaclesNeedReset; }
    bool RightTentaclesNeedReset() const { return mRightTentaclesNeedReset; }

private:
    /// The fight's frame-stepped parts belong to the world, so that they end with it.
    static engine::Task DoStartEncounter(engine::Weak<FUnitAIBossTentacles> self);
    static engine::Task DoBossHit(engine::Weak<FUnitAIBossTentacles> self);
    static engine::Task DoExplosions(engine::Weak<FUnitAIBossTentacles> self);
    FWorld* OwnerWorld() const;
    /// The closest tile where nobody stands to the point, logged and invalid when the room has none.
    math::FPoint2 OpenTileNear(FRoom& room, math::FPoint2 point, std::string_view forWhat) const;
    void ResetGroupBelowPlayer(std::vector<engine::Weak<FUnit>>& group, bool& needsReset);
    void ExplodeAtHit(int count);
    void ClearArena(FRoom& room);
    void SpawnWave(FRoom& room);
    void ResumeFight();

    int mBossStage = 0;
    bool mEncounterStarted = false;
    float mSpawnInterval = cDefaultSpawnInterval;
    float mLastSpawnTime = 0;
    std::vector<engine::Weak<FUnit>> mBottomLeftTentacles;
    std::vector<engine::Weak<FUnit>> mBottomRightTentacles;
    bool mLeftTentaclesNeedReset = false;
    bool mRightTentaclesNeedReset = false;
    engine::Vector3 mZoomPos{0, 0, 0};
    engine::Vector3 mHitPos{0, 0, 0};
    engine::TaskHandle mExplosions;
    bool mLeft = false;
};

}  // namespace game
