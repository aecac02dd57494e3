#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "math/FPoint2.h"
#include "units/FUnitMessage.h"

namespace game {

class FPath;
class FUnit;
class FUnitActionAttack;
class FUnitActionBase;
class FUnitActionWork;

/// A unit's brain: it owns the queue of what the unit is doing and runs it strictly in order, keeps per-class
/// action cooldowns, a count of input-disable requests, the unit's home and patrol points, and the timer of units
/// that set themselves back a while after use. The AI kinds derive from it; the base leaves messages and taps
/// unhandled and treats every collision as blocking.
class FUnitAIBase : public engine::Object {
public:
    enum class InputResult : std::int32_t { None = 0, Handled = 1, NotHandled = 2, Ignored = 3 };

    /// Distance in tiles under which a mover counts as having reached a point.
    static constexpr float cMoveTolerance = 0.02f;
    /// The character every player starts as; it can always be switched to, collected or not.
    static constexpr std::string_view cDefaultCharacter = "Garrick";
    /// Run with the moving unit when a walk arrives or fails.
    using MoveCallback = std::function<void(FUnit&)>;

    /// Stores the owner and reads its "ResetTime"; the owner may still be applying its placement.
    explicit FUnitAIBase(FUnit* owner);
    ~FUnitAIBase() override;

    /// Queues the action; false when null, of another owner, of a class on cooldown, or already queued.
    virtual bool AddAction(FUnitActionBase* action);
    /// Runs at the first step and again after `MarkDirty`.
    virtual void Init() { mInitialized = true; }
    /// One fixed step: init, cooldowns, idle animation, the queue, the reset timer.
    virtual void Update(float deltaTime);
    /// Returns the owner to its idle when nothing plays.
    virtual void CheckAnimations();
    /// Frees what the kind made (beams, extra objects) when the unit drops its behaviour.
    virtual void ReleaseStuff() {}
    /// Puts the owner back to its start state and runs the one-shot reset listener.
    virtual void Reset();
    /// Whether the other unit blocks the owner's move; the base tells the current action and blocks.
    virtual bool CollidedWithUnit(FUnit* other);
    virtual InputResult HandleWorldTap(engine::Vector3 screenPos, bool considerUnits, bool force);
    virtual InputResult HandleTileTap(math::FPoint2 tile, bool force);
    virtual InputResult HandleUnitTap(FUnit* target, bool force);
    /// True marks the message handled; for "Attacked" and "Stunned" that refuses the hit or the stun.
    virtual bool ProcessMessage(FUnitMessage& m);
    virtual void TryEquipSpecialWeapon(FUnit* target);
    /// The kind's own name for an animation: "Walk" becomes the prototype's walk override.
    virtual std::string GetAnimName(std::string_view name) const;
    /// Whether the owner counts toward what it triggers: switches that are off and plates that are not pressed
    /// do not.
    virtual bool CountsAsTriggering() const { return true; }
    /// The owner turns on whoever is near at once: loot that lands as an enemy, an enemy that is hit. Hostile
    /// kinds answer; the base has no hostility.
    virtual void BecomeAggroed() {}

    // Work selection and move orders (FUnitAIWork.cpp): an intention becomes queued actions.
    /// Whether the target's interaction requirements hold; false without a target.
    bool CanInteract(const FUnit* target) const;
    /// The player attacks only while its weapon can; other units always can.
    bool CanAttack() const;
    /// An attack on the unit, recorded as the last attack target; null with a fly-off text when the owner cannot
    /// attack.
    engine::Ref<FUnitActionAttack> TryAttack(FUnit* target);
    /// An attack on the ground tile; null for the owner's own tile or when the owner cannot attack.
    engine::Ref<FUnitActionAttack> TryAttack(math::FPoint2 point);
    /// What the owner would do to the target (open, push, attack, interact), or null. For an openable that wants
    /// another character this may switch the player's character.
    engine::Ref<FUnitActionWork> GetAvailableWorkAction(FUnit* target);
    /// Acts on the unit: walks into range first when it must. A walk that reaches its target hands over here
    /// again, and then finds the target in range. True when something was queued, or a partial walk begun.
    virtual bool DoWork(FUnit* target);
    /// Acts on the tile: attacks it with a weapon that can target the ground, else walks there.
    bool DoWork(math::FPoint2 point);
    /// Queues a walk along the path toward the unit; a player at full health rushes a target it will end next to.
    bool DoMoveToPoint(FUnit* targetUnit, int range, const FPath& path, bool singleAxis, bool checkUnits,
                       const std::string& overrideWalkAnim, bool pathfindAtEveryWaypoint,
                       MoveCallback moveSuccessCallback, MoveCallback moveFailCallback);
    /// Queues a walk that plans its own way into range of the unit.
    bool DoMoveToPoint(FUnit* targetUnit, int range, bool singleAxis);
    /// Queues a walk to the tile; without path search it goes straight there, and range and axis do not apply.
    bool DoMoveToPoint(math::FPoint2 targetPosition, int range, bool singleAxis, bool checkUnits, bool pathFind,
                       const std::string& overrideWalkAnim, float overrideSpeed, std::vector<int> ignoreUnits,
                       MoveCallback moveSuccessCallback, MoveCallback moveFailCallback);

    void MarkDirty() { mInitialized = false; }
    bool Initialized() const { return mInitialized; }

    bool InputEnabled() const { return mInputEnabled <= 0; }
    /// True takes back one disable (never below none); false adds one.
    void SetInputEnabled(bool enabled);
    int InputDisableCount() const { return mInputEnabled; }

    FUnit* Owner() const { return mOwner.Get(); }
    const std::vector<engine::Ref<FUnitActionBase>>& Actions() const { return mActions; }
    float LastAttackTime() const { return mLastAttackTime; }
    int LastAttackTargetID() const { return mLastAttackTargetID; }
    /// Remembers the target and when it was chosen.
    void SetLastAttackTarget(int targetID);
    void SetLastAttackTime(float time) { mLastAttackTime = time; }
    math::FPoint2 SpawnPoint() const { return mSpawnPoint; }
    void SetSpawnPoint(math::FPoint2 point) { mSpawnPoint = point; }
    std::vector<math::FPoint2>& PatrolPoints() { return mPatrolPoints; }
    const std::vector<math::FPoint2>& PatrolPoints() const { return mPatrolPoints; }
    int CurrentPatrolPointIndex = -1;
    float ResetTime() const { return mResetTime; }
    bool DoesReset() const { return mResetTime > 0; }
    bool WaitingOnReset() const { return mWaitingOnReset; }

    int GetCurrentTargetID() const;
    math::FPoint2 GetCurrentTargetTile() const;
    /// The first unfinished action; null when the scan meets a failed one first.
    FUnitActionBase* GetCurrentAction() const;
    bool GetHasMoveAction() const;
    bool GetHasIdleAction() const;
    template <class T>
    bool GetHasActionOfType() const {
        for (const auto& action : mActions)
            if (dynamic_cast<const T*>(action.Get())) return true;
        return false;
    }
    /// Stops every queued action from the head on and empties the queue.
    void StopActions();

    void PutActionOnCooldown(const FUnitActionBase& action, float duration);
    bool GetActionTypeOnCooldown(std::type_index actionClass) const;

    /// Starts the reset countdown; a final interaction ends it and switches resetting off for good.
    void RegisterInteraction(bool final);
    /// One-shot listeners, run with the owner at the next reset and then dropped. A listener is known by its owner
    /// and member function (or key), so adding it twice adds it once, and it can be removed by name.
    engine::Signal<FUnit&>& OnSingleResetAction() { return *mOnSingleResetAction; }

    int FindNextPatrolPointIndex(bool checkPath, bool reverse);
    bool IsOnPatrolPoint() const;

protected:
    void OnMade() override;
    float Gametime() const;
    /// For kinds whose reset timing is their own rather than the start data's "ResetTime".
    void SetResetTime(float seconds) { mResetTime = seconds; }
    /// The parts of a step that kinds with an update of their own run: the queue, and the reset timer.
    void CheckActions(float deltaTime);
    void CheckResetTimer(float deltaTime);

private:
    void CheckCooldowns();
    void HideCountdown();

    int mInputEnabled = 0;
    engine::Weak<FUnit> mOwner;
    std::vector<engine::Ref<FUnitActionBase>> mActions;
    std::map<std::type_index, float> mActionsOnCooldown;
    float mLastAttackTime = 0;
    int mLastAttackTargetID = -1;
    math::FPoint2 mSpawnPoint = math::FPoint2::invalid;
    std::vector<math::FPoint2> mPatrolPoints;
    float mResetWaitTime = 0;
    float mResetTime = 0;
    bool mInitialized = false;
    bool mWaitingOnReset = false;
    std::unique_ptr<engine::Signal<FUnit&>> mOnSingleResetAction = std::make_unique<engine::Signal<FUnit&>>();
    std::vector<FUnitActionBase*> mActionsToRemove;
};

}  // namespace game
