#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "units/FUnitAIEnemy.h"

namespace game {

class FWorld;

/// The highwayman who holds the end of a dungeon. He stands his ground, turns toward the player and sprays a fan
/// of shots while the player is in front of him; at each of his three stage changes he shoves the player back and
/// lobs a grenade at the cover block ("GunmanCover") nearest to the player, which blows it up and hurts whoever
/// stands beside it. Hits do nothing while his intro or a stage change runs. Beaten, he ends the boss fight as a
/// win, drops his loot and goes up in smoke.
class FUnitAIBossGunman : public FUnitAIEnemy {
public:
    enum class GunmanState : std::int32_t { IDLE = 0, SEARCHING = 1, FIRING = 2, WINDUP = 3 };

    /// The first shot of a sweep goes this far counter-clockwise of his facing; each next one turns back by the
    /// interval (degrees).
    static constexpr float cStartFireAngle = 40.0f;
    static constexpr float cFireAngleInterval = 40.0f;

    static constexpr std::string_view cCoverName = "GunmanCover";
    static constexpr std::string_view cGrenadeProto = "BossSewerGrenade";
    static constexpr std::string_view cGrenadeIndicatorName = "GrenadeIndicator";
    static constexpr int cBeatenStage = 4;

    /// Stores the owner's hit points; he never turns on the player by coming close.
    explicit FUnitAIBossGunman(FUnit* owner);

    /// Registers the "BossGunman" kind.
    static void RegisterKind();

    /// Waits for his room to be the current one, then starts the intro a second later.
    void Init() override;
    void Update(float deltaTime) override;
    /// "Attacked" is refused while the fight is held; his animations' tags send "Fire", "ResetFireCounter",
    /// "SpawnGrenade" and "Push".
    bool ProcessMessage(FUnitMessage& m) override;
    /// "Throw", "Walk", "Idle", "Enrage", "Hit", "Attack" and "WindUp" are played in the stage's own form
    /// ("Idle01" in stages 0 and 1, "Attack03" in stage 3).
    std::string GetAnimName(std::string_view name) const override;
    /// Fires while the player is in front of him, else turns and looks.
    void AddIdleAction(float deltaTime) override;

    void Enter();
    /// Plays the intro again; nothing in the game calls it.
    void StartEncounter();
    void Fire();
    void SpawnGrenade();
    void DestroyBlocker();
    void ThrowGrenade();
    void ResumeCombat();
    void PrimeGrenade(FUnit* grenade);
    void FinishDestroyBlocker(FUnit* grenade);
    void CheckHP();
    void NextBossStage();
    void StartLeave();
    void FinishLeave();

    int BossStage() const { return mBossStage; }
    bool EncounterStarted() const { return mEncounterStarted; }
    GunmanState State() const { return mState; }
    int FireCounter() const { return mFireCounter; }
    FUnit* ChosenBlocker() const { return mChosenBlocker.Get(); }

private:
    static constexpr float cEnterDelaySeconds = 1.0f;
    static constexpr float cIntroSoundSeconds = 0.2f;
    static constexpr float cIntroSpawnSeconds = 2.0f;
    static constexpr float cIntroRevealSeconds = 1.0f;
    /// The player is in front of him when the cosine to his facing exceeds this (about 53 degrees).
    static constexpr float cFacingCosine = 0.6f;
    static constexpr float cFiringBaseSeconds = 6.0f;
    static constexpr float cAfterFiringSeconds = 1.0f;
    static constexpr float cTurnSeconds = 2.0f;
    static constexpr float cShotReach = 10.0f;
    static constexpr int cPushTiles = 3;
    static constexpr float cPushZoomOutSeconds = 1.0f;
    static constexpr float cWindUpSeconds = 1.0f;
    static constexpr float cAfterThrowSeconds = 1.0f;
    static constexpr float cGrenadeFlightSeconds = 0.5f;
    static constexpr float cGrenadeArcHeight = 3.0f;
    static constexpr float cCountdownSeconds = 1.0f;
    static constexpr float cFuseSeconds = 1.1f;
    static constexpr int cBlastDamage = 1;
    static constexpr int cGrenadeSortingOrder = 110;
    static constexpr int cEffectSortingOrder = 200;
    static constexpr int cLeaveSortingOrder = 100;
    static constexpr float cLeaveSeconds = 3.0f;
    static constexpr float cDeflectOffsetY = 50.0f;
    /// Hit points at which each stage ends, for stages 0 to 3.
    static constexpr int cStageEndHP[] = {16, 11, 6, 1};

    static engine::Task DoStartEncounter(engine::Weak<FUnitAIBossGunman> self);
    static engine::Task DoCheckHPAtEndOfFrame(engine::Weak<FUnitAIBossGunman> self);
    FWorld* World() const;
    /// A world delay that is dropped when the boss has gone meanwhile.
    void After(float seconds, void (FUnitAIBossGunman::*step)());
    void QueueWait(float seconds);
    void QueueCall(void (FUnitAIBossGunman::*step)());
    FUnit* FindBlocker() const;
    void PrimeGrenadeAt(FUnit* grenade, FUnit* target);
    /// The blast of a bomb at its barricade: the barricade breaks, whoever stands beside it is hurt.
    void BlowUp(FUnit* grenade, FUnit* blocker);

    int mBossStage = 0;
    bool mEncounterStarted = false;
    int mLastHP = 0;
    engine::Weak<FUnit> mChosenBlocker;
    GunmanState mState = GunmanState::IDLE;
    int mFireCounter = 0;
    /// The barricades that lit bombs are on.
    std::vector<engine::Weak<FUnit>> mBombedCovers;
};

}  // namespace game
