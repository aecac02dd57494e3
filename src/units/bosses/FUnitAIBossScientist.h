#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "math/FPoint2.h"
#include "units/FUnitAIEnemy.h"

namespace game {

class FProtoWeapon;
class FWorld;

/// The alchemist who holds the laboratory: he keeps to one row of his arena, drops in from above, works the room's
/// machinery with a remote, throws vials that leave short-lived acid pools and, from his second stage on, wears a
/// force field that throws ranged shots back. Three stages end when his health falls to 11, 6 and 1; then he jumps
/// away (or, as "BossScientist2", dies where he stands) and leaves his loot.
class FUnitAIBossScientist : public FUnitAIEnemy {
public:
    static constexpr std::string_view cSecondForm = "BossScientist2";
    static constexpr int cBeatenStage = 3;
    static constexpr int cStageOneHP = 11;
    static constexpr int cStageTwoHP = 6;
    static constexpr int cBeatenHP = 1;
    static constexpr float cEnterDelaySeconds = 1.0f;
    /// How far above his tile he waits out of sight, and how far he jumps away.
    static constexpr float cOffscreenRise = 5.0f;
    static constexpr float cDropSeconds = 0.25f;
    static constexpr float cJumpAwaySeconds = 0.5f;
    static constexpr float cEncounterStepSeconds = 1.0f;
    static constexpr float cFirstPoolSeconds = 1.0f;
    static constexpr float cFirstThrowInterval = 2.5f;
    static constexpr float cLaterStageSeconds = 3.5f;
    static constexpr float cThrowWaitSeconds = 0.7f;
    static constexpr float cCounterThrowSeconds = 0.5f;
    static constexpr float cLaterCounterThrowSeconds = 1.0f;
    static constexpr float cTauntSeconds = 1.0f;
    static constexpr float cPushDelaySeconds = 0.5f;
    static constexpr float cLeaveDelaySeconds = 3.0f;
    /// Share of the vial's impact animation after which its pool appears.
    static constexpr float cPoolAfterImpact = 0.8f;
    /// Draws of 0 to 10 below this leave no pool.
    static constexpr int cNoPoolDraws = 3;
    static constexpr int cMaxPoolDraw = 10;
    static constexpr int cStrollLeft = -3;
    static constexpr int cStrollRight = 4;
    /// Deflected ranged hits after which the player is told to change character.
    static constexpr int cDeflectsBeforeHint = 4;
    static constexpr float cDeflectLift = 0.3f;
    static constexpr float cTextOffsetY = 50.0f;
    static constexpr int cEffectSortingOrder = 200;
    static constexpr int cLeaveSortingOrder = 100;
    static constexpr float cShadowDrop = 0.4f;
    static constexpr float cRowTolerance = 0.001f;

    explicit FUnitAIBossScientist(FUnit* owner);

    /// Registers the "BossScientist" and "SciencePool" kinds.
    static void RegisterKinds();

    /// Waits for his room to be current, then starts the drop from above.
    void Init() override;
    void Update(float deltaTime) override;
    /// "Attacked" is refused outside the fight and for deflected shots; the other messages come from the tags of
    /// his own animations.
    bool ProcessMessage(FUnitMessage& m) override;
    /// The stage variant of the animations that have one ("Walk" becomes "Walk00" in the first stage).
    std::string GetAnimName(std::string_view anim) const override;
    /// Throws when the timed throw is due (from the third stage on), else strolls along his row.
    void AddIdleAction(float deltaTime) override;

    void StartEnter();
    void FinishEnter();
    void StartEncounter();
    void ThrowVial();
    void DoTaunt();
    void SpawnVial();
    void SpawnSciencePool(FUnit& vial);
    void SpawnSciencePoolImmediate(math::FPoint2 pos);
    void DeflectProjectile(const FProtoWeapon& weapon);
    void CheckHP();
    void NextBossStage();
    void PlayStageSwitchAnims(bool forceButtonPress);
    void StartLeave();
    void JumpOffscreen();
    void FinishLeave();

    int BossStage() const { return mBossStage; }
    bool EncounterStarted() const { return mEncounterStarted; }
    float PoolDeathTime() const { return mPoolDeathTime; }
    float TimeBetweenThrows() const { return mTimeBetweenThrows; }
    int NumHitsWithBram() const { return mNumHitsWithBram; }
    math::FPoint2 TargetPoint() const { return mTargetPoint; }

private:
    /// The fight's frame-stepped parts belong to the world, so that they end with it.
    static engine::Task DoStartEncounter(engine::Weak<FUnitAIBossScientist> self);
    static engine::Task DoThrowVial(engine::Weak<FUnitAIBossScientist> self, float delay);
    static engine::Task DoAtEndOfFrame(engine::Weak<FUnitAIBossScientist> self,
                                       std::function<void(FUnitAIBossScientist&)> action);
    /// Runs the action at the end of this frame while the boss and his world are still there.
    void AtEndOfFrame(std::function<void(FUnitAIBossScientist&)> action);
    /// Runs the action after that much game time of his world, while he is still there.
    void AfterSeconds(float seconds, std::function<void(FUnitAIBossScientist&)> action);
    FWorld* OwnerWorld() const;
    bool IsSecondForm() const;
    void LoseForceField();
    void RestartCounterThrow();
    void StopCounterThrow();
    void HideShadow();

    int mBossStage = 0;
    float mTimeSinceLastThrow = 0;
    bool mEncounterStarted = false;
    float mPoolDeathTime = cFirstPoolSeconds;
    float mTimeBetweenThrows = cFirstThrowInterval;
    int mLastHP = 0;
    engine::TaskHandle mThrowVialRoutine;
    engine::TaskHandle mStartEncounterRoutine;
    math::FPoint2 mTargetPoint = math::FPoint2::invalid;
    int mNumHitsWithBram = 0;
    float mSpawnY = 0;
    bool mLeft = false;
};

}  // namespace game
