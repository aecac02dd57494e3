// Work selection and move orders of the behaviour base: which work a target offers, whether the unit must walk
// first and how far from the target it may stay, and the walks every behaviour and the world queue.

#include <cmath>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWeapon.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionInteract.h"
#include "units/actions/FUnitActionMove.h"
#include "units/actions/FUnitActionOpenDoor.h"
#include "units/actions/FUnitActionPushObject.h"
#include "world/FPather.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr engine::Vector2 cFlyOffOffset{0, 32};
constexpr std::string_view cRangedWeapon = "Ranged";
/// A weapon reaching at least this far shoots along one axis only when its unit lines up first.
constexpr int cLineUpRange = 2;
/// The farthest a walk may end from its target for the player to rush it.
constexpr float cAttackRushReach = 1.0f;

// A weapon's own attack animation wins over the common one; an empty override counts as none.
std::string AttackAnimation(const FUnit& owner) {
    if (owner.Weapon && !owner.Weapon->AttackAnimOverride.empty()) return owner.Weapon->AttackAnimOverride;
    return "Attack";
}

// Empty callbacks are left out, so the move's lists hold only functions that can be called.
void AddCallbacks(FUnitActionMove& move, FUnitAIBase::MoveCallback success, FUnitAIBase::MoveCallback fail) {
    if (success) move.MoveSuccessAction.push_back(std::move(success));
    if (fail) move.MoveFailAction.push_back(std::move(fail));
}

void ShowFlyOff(FUnit& owner, const std::string& key) {
    if (FWorld* world = owner.World())
        world->SpawnFlyOffText(text::FLoc::GetString(key), owner.Position(), cFlyOffOffset);
}

}  // namespace

// A target without a prototype has no requirements to fail, so it passes; a null target does not.
bool FUnitAIBase::CanInteract(const FUnit* target) const {
    if (!target) return false;
    return !target->ProtoUnit || target->ProtoUnit->CheckInteractRequirements();
}

// Only the player is held back by its weapon. Other units, and a behaviour without an owner, pass.
bool FUnitAIBase::CanAttack() const {
    FUnit* owner = Owner();
    return !owner || !owner->IsPlayer || owner->CanAttackWithWeapon();
}

engine::Ref<FUnitActionAttack> FUnitAIBase::TryAttack(FUnit* target) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || !target) return {};
    // Recorded before the weapon check, so the target is remembered even when no attack comes of
    // it.
    owner->SetLastAttackTarget(target->ID);
    if (CanAttack())
        return engine::Make<FUnitActionAttack>(world->GetNextActionID(), owner, target, true, AttackAnimation(*owner));
    // A weapon in hand that cannot attack is reported as lacking ammunition, and empty hands as
    // unable to attack.
    ShowFlyOff(*owner, owner->Weapon ? "NoAmmo" : "CantAttack");
    return {};
}

engine::Ref<FUnitActionAttack> FUnitAIBase::TryAttack(math::FPoint2 point) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // A unit does not attack the tile it stands on; DoWork then falls back to a walk order.
    if (!world || point == owner->TilePosition()) return {};
    if (CanAttack())
        return engine::Make<FUnitActionAttack>(world->GetNextActionID(), owner, point, true, AttackAnimation(*owner));
    ShowFlyOff(*owner, "NoAmmo");
    return {};
}

// The order of the checks is the priority when a target carries several tags: door, pushable,
// openable, attackable, interactable. A door that cannot be opened falls through to the later
// tags. Null means that the target offers no work or that an attack was refused.
engine::Ref<FUnitActionWork> FUnitAIBase::GetAvailableWorkAction(FUnit* target) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || !target) return {};
    if (target->IsTag("Door") && target->CanBeOpened())
        return engine::Make<FUnitActionOpenDoor>(world->GetNextActionID(), owner, target);
    if (target->IsTag("Pushable")) return engine::Make<FUnitActionPushObject>(world->GetNextActionID(), owner, target);
    if (target->IsTag("Openable")) {
        // Opening is done by attacking. A refused attack returns null here and does not fall
        // through to the tags below.
        if (owner->CanOpen(target)) return TryAttack(target);
        // The openable may ask for another character, whom the player can become for it.
        FPlayerStats* stats = FApp::PlayerStats.get();
        const std::string required =
            target->ProtoUnit ? target->ProtoUnit->GetInteractRequirementsRequiredCharacter() : std::string();
        // The switch is tried only for a character other than the current one that the player has
        // collected, or for the default character, which needs no collectible.
        if (stats && !required.empty() && required != stats->CurrentCharacter() &&
            (stats->HasCollectible(required) || required == cDefaultCharacter)) {
            // Copied before the switch, since it names the character to go back to.
            const std::string previous = stats->CurrentCharacter();
            world->SetPlayerCharacter(required, false);
            if (owner->CanOpen(target)) return TryAttack(target);
            // The new character could not open it either, so the switch is undone and the
            // remaining tags get their turn. When opening succeeds, the new character stays.
            world->SetPlayerCharacter(previous, false);
        }
    }
    // An attackable target whose requirements are not met can still be interacted with through the
    // next check.
    if (target->IsTag("Attackable") && CanInteract(target)) return TryAttack(target);
    if (target->IsTag("Interactable"))
        return engine::Make<FUnitActionInteract>(world->GetNextActionID(), owner, target);
    return {};
}

// Picks the work, then decides whether the unit can begin at once or must walk. The chosen action
// is queued only when no walk is needed; otherwise just a move aimed at the target is queued. The
// result tells whether the order was taken.
bool FUnitAIBase::DoWork(FUnit* target) {
    // Owner and target are held until the end, as equipping, switching character and queuing all
    // run in between.
    engine::Ref<FUnit> owner(Owner());
    FWorld* world = owner ? owner->World() : nullptr;
    if (!target || !world) return false;
    engine::Ref<FUnit> keepTarget(target);
    TryEquipSpecialWeapon(target);
    const engine::Ref<FUnitActionWork> work = GetAvailableWorkAction(target);

    int range = 0;
    bool singleAxis = true;
    // Read after the equipping and the choice of work, so that the range comes from the weapon
    // then in hand.
    const FProtoWeapon* weapon = owner->Weapon;
    const bool interact = dynamic_cast<FUnitActionInteract*>(work.Get()) != nullptr;
    // Weapon range counts only for targets to be attacked. For the rest the range stays 0 and the
    // single axis rule stays on.
    if (target->IsTag("Attackable") && !interact && !target->IsTag("Pushable") && weapon) {
        range = weapon->Range;
        // A single-axis weapon of range 5 away from its target keeps singleAxis and lines up
        // first. With range 1, or next to the target, the rule is dropped.
        if (owner->IsAdjacent(target) || range < cLineUpRange || !weapon->SingleAxis) {
            // A free-aiming shooter fires from where it stands.
            if (owner->IsPlayer && weapon->Type == cRangedWeapon) return work && AddAction(work.Get());
            singleAxis = false;
        }
    }

    FPath path;
    switch (world->FindPath(owner.Get(), owner->TilePosition(), target, target->TilePosition(), range, nullptr, path,
                            singleAxis, true)) {
        case FPather::PathResult::Complete:
            return DoMoveToPoint(target, range, path, singleAxis, true, {}, true, nullptr, nullptr);
        // A path that gets only part of the way still counts as an order taken, whatever the queue
        // answers.
        case FPather::PathResult::Partial:
            DoMoveToPoint(target, range, path, singleAxis, true, {}, true, nullptr, nullptr);
            return true;
        // Already in range: the work goes straight into the queue, and having no work means
        // failure.
        case FPather::PathResult::InRangeAtStart: return work && AddAction(work.Get());
        default: return false;
    }
}

bool FUnitAIBase::DoWork(math::FPoint2 point) {
    FUnit* owner = Owner();
    if (!owner) return false;
    // The weapon is checked before TryAttack so that a tap on the ground without ammunition
    // becomes a walk and shows no text.
    if (owner->Weapon && owner->Weapon->CanTargetGround && owner->CanAttackWithWeapon())
        if (const engine::Ref<FUnitActionAttack> attack = TryAttack(point)) return AddAction(attack.Get());
    return DoMoveToPoint(point, 0, false, true, true, {}, -1, {}, nullptr, nullptr);
}

bool FUnitAIBase::DoMoveToPoint(FUnit* targetUnit, int range, const FPath& path, bool singleAxis, bool checkUnits,
                                const std::string& overrideWalkAnim, bool pathfindAtEveryWaypoint,
                                MoveCallback moveSuccessCallback, MoveCallback moveFailCallback) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return false;
    auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), owner);
    // The path was already found by the caller; the target goes along with it so the move knows
    // whom it is approaching.
    move->SetPath(path, targetUnit, static_cast<float>(range), singleAxis);
    move->OverrideWalkAnim = overrideWalkAnim;
    move->PathfindAtEveryWaypoint = pathfindAtEveryWaypoint;
    move->CheckUnits = checkUnits;
    AddCallbacks(*move, std::move(moveSuccessCallback), std::move(moveFailCallback));
    const FPlayerStats* stats = FApp::PlayerStats.get();
    // Only a player at full health rushes, and only at an attackable target it may interact with.
    // The waypoint count is tested before LastWaypoint is read.
    if (owner->IsPlayer && targetUnit && targetUnit->IsTag("Attackable") && CanInteract(targetUnit) &&
        path.NumberWaypoints() > 0 && stats && stats->IsAtMaxHealth()) {
        const math::FPoint2 end = path.LastWaypoint();
        const math::FPoint2 at = targetUnit->TilePosition();
        // Ending at (4, 3) for a target at (5, 3) is a distance of 1 and rushes; ending at (4, 4)
        // is about 1.41 and does not.
        move->IsAttackRush =
            std::hypot(static_cast<float>(end.x - at.x), static_cast<float>(end.y - at.y)) <= cAttackRushReach;
    }
    return AddAction(move.Get());
}

// Hands over the target without a path or callbacks; the move's other settings keep their
// defaults.
bool FUnitAIBase::DoMoveToPoint(FUnit* targetUnit, int range, bool singleAxis) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return false;
    auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), owner);
    move->SetTarget(targetUnit, static_cast<float>(range), singleAxis);
    return AddAction(move.Get());
}

bool FUnitAIBase::DoMoveToPoint(math::FPoint2 targetPosition, int range, bool singleAxis, bool checkUnits,
                                bool pathFind, const std::string& overrideWalkAnim, float overrideSpeed,
                                std::vector<int> ignoreUnits, MoveCallback moveSuccessCallback,
                                MoveCallback moveFailCallback) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return false;
    auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), owner);
    // Range and singleAxis matter only to a path-found walk; the straight one is given just the
    // end tile.
    if (pathFind) {
        move->SetTargetPosition(targetPosition, static_cast<float>(range), singleAxis);
    } else {
        move->SetStraightPath(targetPosition);
    }
    // An empty name keeps the animation the move already has.
    if (!overrideWalkAnim.empty()) move->OverrideWalkAnim = overrideWalkAnim;
    move->OverrideSpeed = overrideSpeed;
    move->CheckUnits = checkUnits;
    move->IgnoreUnits = std::move(ignoreUnits);
    AddCallbacks(*move, std::move(moveSuccessCallback), std::move(moveFailCallback));
    return AddAction(move.Get());
}

}  // namespace game
