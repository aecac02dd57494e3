#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "math/FPoint2.h"
#include "units/FUnitAIBase.h"

namespace engine {
class GameObject;
}

namespace game {

class FAnimationController;
class FUnit;
class FUnitAIBossGuard;
class FWorld;

/// The sergeant of the watch-house: an unseen director at the middle of the arena who drills the constable squad
/// as one boss. It gathers every "BossGuard" unit, runs one state machine for the squad through three stages
/// (the ring of posts, the line of patrol points, the final battle), keeps the boss bar, and plays the ending in
/// which the airship and the bear carry the last constable off.
class FUnitAIBossGuardBrain : public FUnitAIBase {
public:
    enum class BossGuardState : int { IDLE = 0, ROTATION = 1, CHARGE = 2, CHARGE_WINDUP = 3, FINAL_BATTLE = 4 };

    static constexpr std::string_view cGuardUnitName = "BossGuard";
    static constexpr float cEnterDelay = 1.0f;
    /// Seconds in IDLE before the squad moves, in CHARGE_WINDUP before it charges, in CHARGE before it
    /// turns back, and in FINAL_BATTLE before the first charge.
    static constexpr float cIdleSeconds = 2.0f;
    static constexpr float cWindUpSeconds = 2.0f;
    static constexpr float cChargeSeconds = 4.0f;
    static constexpr float cFinalBattleDelay = 2.0f;
    static constexpr float cChargeSpeed = 12.0f;
    /// Where stage 1 sends the guards' charges sideways, and stage 2 places them beside the player.
    static constexpr int cSideCharge = 4;
    static constexpr int cFinalSide = 4;
    static constexpr math::FPoint2 cPlayerStageOneOffset{0, -2};

    using FUnitAIBase::FUnitAIBase;

    /// Registers the "BossGuardBrain" kind.
    static void RegisterKind();

    /// Gathers the squad once the brain's room is current; until then it does nothing.
    void Init() override;
    void Update(float deltaTime) override;
    /// "HitPlayer", "ImDed", "GuardAttacked" and "ChargeComplete" from the squad.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Gives back the input the fight holds when the brain goes with its world.
    void ReleaseStuff() override;

    void Enter();
    void StartEncounter();
    void StartLeave();
    /// The fight is over: the brain drops its loot and goes, and the player may move again.
    void FinishLeave();
    void SetState(BossGuardState state);

    bool AllGuardsReady() const;
    void TurnUnitInward(FUnit* unit);
    void TurnUnitTowardsPlayer(FUnit* unit);
    void BackToPosition();
    void DoCharge();
    void DoWindup();
    void DoRotation();
    void NextBossStage();
    void CompleteFinalStageMove(FUnit* unit);

    BossGuardState State() const { return mState; }
    int BossStage() const { return mBossStage; }
    bool EncounterStarted() const { return mEncounterStarted; }
    int StartingHealth() const { return mStartingHealth; }
    const std::vector<engine::Weak<FUnitAIBossGuard>>& GuardUnits() const { return mGuardUnits; }
    const std::vector<math::FPoint2>& PathPoints() const { return mPathPoints; }
    /// Whether the leave cutscene is running.
    bool Leaving() const { return mLeaveTask.IsRunning(); }

private:
    engine::Task DoStartEncounter();
    /// The ending, step by step; its state between the steps is a LeaveScene.
    struct LeaveScene;
    engine::Task DoLeave();
    /// The guards still in the fight, in order; those freed meanwhile are left out.
    std::vector<FUnitAIBossGuard*> Guards() const;
    FUnitAIBossGuard* GuardOf(const FUnit* unit) const;
    math::FPoint2 BrainTile() const;
    /// A guard's post; invalid when its index has none.
    math::FPoint2 PostOf(const FUnitAIBossGuard& guard) const;
    /// Walks the guard straight to the point; a guard with no point to go to has arrived where it stands.
    void WalkGuardTo(FUnitAIBossGuard& guard, math::FPoint2 point, bool pathFind, MoveCallback arrived);
    void HoldPlayerInput();
    void ReturnPlayerInput();
    void ReturnInput();
    /// The ending cannot go on (a prop or the guard is missing): the fight is won at once.
    void SkipToWin(FUnit* guard);
    void RemoveGuard(FUnit* guard);
    /// Ends the airship, the rope and the bear of the ending.
    void DropCutsceneProps();

    BossGuardState mState = BossGuardState::IDLE;
    float mTimer = 0;
    std::vector<engine::Weak<FUnitAIBossGuard>> mGuardUnits;
    std::vector<math::FPoint2> mPathPoints;
    int mStartingHealth = 0;
    bool mEncounterStarted = false;
    bool mFinalBattleStarted = false;
    int mBossStage = 0;
    bool mAttackedThisCharge = false;
    std::vector<engine::Ref<FAnimationController>> mAnimsToUpdate;
    /// Disables of the player's input that the fight still holds.
    int mPlayerInputHeld = 0;
    /// The world whose input the intro or the ending switched off.
    engine::Weak<FWorld> mInputWorld;
    engine::TaskHandle mIntroTask;
    engine::TaskHandle mLeaveTask;
    bool mFinished = false;
    engine::Weak<FUnit> mBear;
    /// The climbing constable's shadow, left on the ground until he goes.
    engine::Weak<engine::GameObject> mLeftShadow;
};

}  // namespace game
