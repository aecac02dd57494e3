/*
 * Runs a unit's frame update and takes it through damage, stun, death and loot. A weapon hit is
 * first turned into a damage number and a push direction, then handed to the second OnAttacked,
 * which pushes the unit, adjusts the damage and calls SetHP. SetHP calls Die once health reaches
 * zero, and Die marks the unit as dying and queues a death action. Loot is given out by a separate
 * step, SetAlive(false). Between those two steps Alive() still answers true, so code that must
 * skip dying units has to test mDying or AliveAndWell.
 */
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectible.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "math/FRandom.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/FUnitActionMakers.h"
#include "units/actions/FUnitActionDeath.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr float cPushDirEpsilon = 1e-5f;
constexpr int cCritRollMax = 100;
constexpr int cEffectSortingOrder = 200;
constexpr engine::Vector2 cCritTextOffset{0, 32};
constexpr engine::Vector2 cDungeonItemTextOffset{0, -32};
constexpr std::string_view cLootNamePrefix = "Loot_";

FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

float GametimeOf(const FWorld* world) {
    return world ? world->Gametime() : 0.0f;
}

/// The table of that name; null, with a line naming the unit, when the data names one that does not exist.
const FLootTable* FindLootTable(const FUnit& unit, const std::string& name) {
    const FLootTable* table = FApp::LootTableManager ? FApp::LootTableManager->GetLootTable(name) : nullptr;
    if (!table) unit.Log(fmt::format("no loot table named '{}'", name));
    return table;
}

}  // namespace

// PAUSED stops everything, LOGIC_PAUSED still animates, and ANIM_PAUSED still runs the AI. A unit
// without a world is treated as running.
void FUnit::Update(float deltaTime) {
    FWorld* world = World();
    const FWorldGameState state = world ? world->State() : FWorldGameState::RUNNING;
    if (state == FWorldGameState::PAUSED) return;
    if (state != FWorldGameState::LOGIC_PAUSED) {
        if (mCallSpawnCompleted) {
            // Cleared before the call, so that a request made inside SpawnCompleted survives until
            // the next update.
            mCallSpawnCompleted = false;
            SpawnCompleted();
        }
        // The local reference keeps the AI alive through its own update, even if that update
        // replaces mAI.
        if (engine::Ref<FUnitAIBase> ai = mAI) ai->Update(deltaTime);
        UpdateFloatyLoots(deltaTime);
    }
    if (state != FWorldGameState::ANIM_PAUSED) UpdateAnimations(deltaTime);
}

void FUnit::UpdateAnimations(float deltaTime) {
    if (mAnimController) mAnimController->Update(deltaTime);
    UpdateAnimLayers(deltaTime);
    SyncEmote();
}

void FUnit::UpdateAnimLayers(float deltaTime) {
    if (mAnimLayers.empty() && mAnimLayersToRemove.empty()) return;
    // Layers noted as finished at the end of the previous call are removed here, one update after
    // they ran out of animations.
    for (const auto& finished : mAnimLayersToRemove)
        if (FAnimationController* layer = finished.Get()) RemoveAnimationLayer(layer);
    mAnimLayersToRemove.clear();
    // A copy: a layer's tags may add or remove layers.
    std::vector<engine::Ref<FAnimationController>> layers;
    for (const auto& [key, layer] : mAnimLayers) layers.push_back(layer);
    for (const auto& layer : layers) {
        layer->Update(deltaTime);
        if (!layer->IsAnimating() && !layer->HasAnimsInQueue()) mAnimLayersToRemove.emplace_back(layer.Get());
    }
}

// For the player the stats hold the real health: the value is written there and read back, so mHP
// follows whatever the stats accepted. A "NoKill" unit is held at 1: going from 5 health to -4
// stores 1, and Die is not reached.
void FUnit::SetHP(int newHP) {
    constexpr int cNoKillFloor = 1;
    if (IsTag("NoKill") && newHP < cNoKillFloor + 1) newHP = cNoKillFloor;
    if (IsPlayer) {
        if (Stats()) {
            Stats()->SetHealth(newHP);
            newHP = Stats()->Health();
        }
        mHP = newHP;
        if (IWorldPage* page = FWorld::WorldPage()) page->SetLowHP(mHP <= cLowHP_1, mHP <= cLowHP_2);
    } else {
        mHP = newHP;
    }
    if (mHP <= 0) Die();
}

// Hit by a weapon, by default the attacker's own. Returns false when the hit is turned away,
// otherwise the answer of the numeric overload. With force, the interact requirements and a
// handler's claim on the message no longer stop the hit; force does not extend to the knockback,
// which is passed on as unforced.
bool FUnit::OnAttacked(FUnit* attacker, std::optional<engine::Vector2> pushDir, bool force,
                       const FProtoWeapon* weaponToUse) {
    if (!attacker) return false;
    if (!force && ProtoUnit && !ProtoUnit->CheckInteractRequirements()) return false;
    const FProtoWeapon* weapon = weaponToUse ? weaponToUse : attacker->Weapon;
    if (!weapon || weapon->Damage <= 0) return false;

    FUnitMessage attacked{attacker->ID, ID, "Attacked", ""};
    // The message goes out even for a forced hit, so handlers and forwarding still see it.
    // HandleOwnMessage does not know "Attacked", so a true answer comes from the AI.
    if (ProcessMessage(attacked) && !force) return false;

    engine::Vector2 dir = pushDir.value_or(engine::Vector2(0, 0));
    if (glm::length(dir) < cPushDirEpsilon) {
        // Without a usable push direction, a weapon with Range above 1 pushes straight away from
        // the attacker: from (2, 0) to a unit at (5, 4) the offset is (3, 4) and dir (0.6, 0.8).
        // Shorter weapons push the way the attacker faces.
        if (weapon->Range > 1) {
            const engine::Vector2 delta = Position2() - attacker->Position2();
            const float length = glm::length(delta);
            dir = length > 0 ? delta / length : engine::Vector2(0, 0);
        } else {
            dir = attacker->Forward();
        }
    }

    int damage = weapon->Damage;
    // The guard keeps a chance of 0 from passing on a roll of 0, because the comparison below
    // includes equality.
    if (weapon->CritChance > 0) {
        const int roll = math::FRandom::Generic().RangeInt(0, cCritRollMax);
        if (weapon->CritChance >= static_cast<float>(roll)) {
            damage *= weapon->CritMultiplier;
            if (FWorld* world = World())
                world->SpawnFlyOffText(text::FLoc::GetString("Crit"), Position(), cCritTextOffset);
        }
    }
    return OnAttacked(attacker, damage, dir, weapon->Knockback, false);
}

// True means that the unit is dead or dying, including when it already was before this hit; false
// means that it survived or cannot be attacked.
bool FUnit::OnAttacked(FUnit* unit, int damage, engine::Vector2 pushDir, int knockbackAmount, bool forceKnockback) {
    if (!Alive() || mDying) return true;
    if (!mInteractable || !IsTag("Attackable")) return false;

    FWorld* world = World();
    const float now = GametimeOf(world);
    mLastAttack = FUnitAttackDesc{unit ? unit->ID : -1, now};

    bool hitCounts = true;
    if (IsPlayer) {
        // During the cooldown the player loses no health, but the push, the flash and the
        // mLastAttack record still happen. The time is renewed only by hits that count, so a
        // stream of hits cannot prolong the protection.
        hitCounts = now > mLastTimeAttacked + cAttackedCooldown;
        if (hitCounts) mLastTimeAttacked = now;
    }

    // Read before the push and the damage, so that it belongs to the action that was current when
    // the hit landed. It is used further down to put the remaining stun back.
    std::optional<float> stunLeft;
    if (mAI)
        if (FUnitActionBase* current = mAI->GetCurrentAction()) stunLeft = current->StunTimeLeft();

    if (knockbackAmount == 0 && IsTag("AlwaysMovesOnKnockback")) knockbackAmount = 1;
    Push(pushDir, knockbackAmount, true, forceKnockback, true);

    // A negative cap means no cap. The cap comes before the modifier, so the result can exceed it:
    // damage 5 with cap 3 and modifier 1.5 gives 4.5, rounded up to 5. Rounding up also keeps a
    // small hit from vanishing: 1 at modifier 0.25 still costs 1.
    if (MaxDamageTakenPerHit >= 0) damage = std::min(damage, MaxDamageTakenPerHit);
    if (damage > 0) damage = static_cast<int>(std::ceil(static_cast<float>(damage) * DamageTakenModifier()));
    if (hitCounts) SetHP(mHP - damage);

    if (stunLeft && mHP > 0 && mAI && world && FUnitActionMakers::MakeStunned)
        if (auto stun = FUnitActionMakers::MakeStunned(world->GetNextActionID(), *this, *stunLeft))
            mAI->AddAction(stun);

    if (world) world->FlashUnit(this);
    return mHP <= 0;
}

// Returns false for an immune unit or when a handler takes the message over. A unit without an AI
// still flashes and returns true, though no stun action is added.
bool FUnit::OnStunned(FUnit* attacker, float stunTime) {
    if (ProtoUnit && ProtoUnit->ImmuneToStun()) return false;
    FUnitMessage stunned{attacker ? attacker->ID : -1, ID, "Stunned", ""};
    if (ProcessMessage(stunned)) return false;
    FWorld* world = World();
    if (mAI) {
        // The running actions are stopped first, then the stun is added.
        mAI->StopActions();
        if (world && FUnitActionMakers::MakeStunned)
            if (auto stun = FUnitActionMakers::MakeStunned(world->GetNextActionID(), *this, stunTime))
                mAI->AddAction(stun);
    }
    if (world) world->FlashUnit(this);
    return true;
}

// Repeated calls while dying do nothing, so SetHP may call this for each further hit.
void FUnit::Die() {
    if (mDying) return;
    FWorld* world = World();
    if (ProtoUnit && ProtoUnit->ResetOnDeath() && world && world->CurrentRoom()) {
        // The position is taken before the reset so that the effect appears where the unit died,
        // and the reference keeps the unit alive during ResetUnit. If the room does not reset it,
        // the normal death below follows.
        const engine::Vector2 at = Position2();
        engine::Ref<FUnit> keep(this);
        if (world->CurrentRoom()->ResetUnit(this)) {
            world->SpawnEffect("PoofEffect", at, cEffectSortingOrder);
            return;
        }
    }
    ClearEmote();
    mHP = 0;
    mDying = true;
    if (mAI && world) mAI->AddAction(engine::Make<FUnitActionDeath>(world->GetNextActionID(), this));
}

bool FUnit::Alive() const {
    // A prototype with zero Health has no life to lose: its units count as alive even after
    // SetAlive(false).
    if (ProtoUnit && ProtoUnit->Health() == 0) return true;
    return mAlive;
}

// Call it with false once per death, since each such call runs DoLoot. Reviving also clears
// mDying, which lets Die work again.
void FUnit::SetAlive(bool alive) {
    mAlive = alive;
    if (alive)
        mDying = false;
    else
        DoLoot();
}

// A door that no longer obstructs counts as gone, unless it is tagged to stay after opening. What
// makes a door here is the type of its start data, not the "Door" tag.
bool FUnit::AliveAndWell() const {
    const bool isDoor = dynamic_cast<const FProtoDoorStartData*>(mStartData.get()) != nullptr;
    if (isDoor && !mObstructs && !IsTag("KeepAliveAfterOpen")) return false;
    return Alive() && !mDying;
}

bool FUnit::PlayerCanBeAttacked() const {
    return GametimeOf(World()) > mLastTimeAttacked + cAttackedCooldown;
}

// True if this unit attacked its last target within the window, or if that target's AI is
// currently aiming back at it. A target that has left the world ends the combat.
bool FUnit::IsInCombat(float lastAttackWindow) const {
    FWorld* world = World();
    if (!mAI || mAI->LastAttackTargetID() < 0 || !world) return false;
    FUnit* target = world->GetUnitByID(mAI->LastAttackTargetID());
    if (!target) return false;
    if (world->Gametime() - mAI->LastAttackTime() < lastAttackWindow) return true;
    return target->AI() && target->AI()->GetCurrentTargetID() == ID;
}

void FUnit::DoLoot() {
    if (IsPlayer) return;
    if (!ProtoCollectibleName.empty()) {
        // Added first, because TryAwardDungeonItem counts what the player owns and must include
        // this item.
        if (Stats()) Stats()->AddCollectible(ProtoCollectibleName);
        TryAwardDungeonItem();
    } else if (IsTag("Collectible")) {
        TryEvaluateLootTable();
    } else {
        DropLoot(false);
    }
}

// Applies the roll directly to the player's stats; DropLoot, in contrast, places units in the
// room.
bool FUnit::TryEvaluateLootTable() {
    if (!ProtoUnit || ProtoUnit->LootTable().empty() || !Stats() || !FApp::LootTableManager) return false;
    const FLootTable* lootTable = FindLootTable(*this, ProtoUnit->LootTable());
    if (!lootTable) return false;
    Stats()->RollAndApplyLootTable(lootTable);
    return true;
}

void FUnit::TryAwardDungeonItem() {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    if (!collectibles || !Stats()) return;
    const FProtoCollectible* item = collectibles->GetProtoCollectible(ProtoCollectibleName);
    if (!item || item->Type() != FProtoCollectible::Types::DungeonItem) return;

    // Numbered names are probed from 000 up to the first gap. For "Map_001" the prefix is "Map";
    // if Map_000 to Map_002 exist, the loop stops at Map_003 and the total is 3. The set already
    // holds the item itself, so it is counted once, even if it lies beyond a gap.
    const std::string prefix = ProtoCollectibleName.substr(0, ProtoCollectibleName.find('_'));
    std::set<std::string> names{ProtoCollectibleName};
    for (int number = 0;; ++number) {
        const std::string name = fmt::format("{}_{:03}", prefix, number);
        if (!collectibles->GetProtoCollectible(name)) break;
        names.insert(name);
    }
    int collected = 0;
    for (const std::string& name : names) {
        const FProtoCollectible* proto = collectibles->GetProtoCollectible(name);
        if (proto && Stats()->HasCollectible(proto->DBID())) ++collected;
    }
    const int total = static_cast<int>(names.size());
    if (FWorld* world = World())
        world->SpawnFlyOffText(text::FLoc::Format("DungeonItem.Format", collected, total), Position(),
                               cDungeonItemTextOffset);
    // The last missing piece releases this unit's own loot, marked to go to the player; the zero
    // position means no override.
    if (collected == total) DropLoot(false, math::FPoint2::zero, true);
}

bool FUnit::DropLoot(bool fullPassableCheck, math::FPoint2 positionOverride, bool autoAwardToPlayer) {
    FRoom* room = Room();
    for (auto& loot : GetLootStartDatas(fullPassableCheck)) {
        if (positionOverride != math::FPoint2::zero) loot->Position = positionOverride;
        if (autoAwardToPlayer) loot->AutoAwardToPlayer = true;
        if (room) room->AddUnit(loot);
    }
    return false;
}

// Not a plain query: it rolls the table, and entries that are not units are credited to the stats
// at once, so a second call pays again. A table named in the start data wins over the prototype's.
std::vector<std::shared_ptr<FProtoDroppedLootStartData>> FUnit::GetLootStartDatas(bool /*fullPassableCheck*/) {
    std::vector<std::shared_ptr<FProtoDroppedLootStartData>> result;
    std::string table = mStartData ? mStartData->LootTableOverride : std::string();
    if (table.empty() && ProtoUnit) table = ProtoUnit->LootTable();
    if (table.empty() || !Stats() || !FApp::LootTableManager) return result;

    const FLootTable* lootTable = FindLootTable(*this, table);
    if (!lootTable) return result;
    std::vector<math::FPoint2> excluded;
    FRoom* room = Room();
    for (const FLootDescRef& desc : Stats()->RollLootTable(lootTable)) {
        if (!desc || desc->Name.empty()) continue;
        const bool isUnit = FApp::ProtoUnitManager && FApp::ProtoUnitManager->GetProtoUnit(desc->Name);
        if (!isUnit) {
            Stats()->EvaluateLoot(*desc);
            continue;
        }
        auto loot = std::make_shared<FProtoDroppedLootStartData>();
        loot->Name = std::string(cLootNamePrefix) + Name + "_" + desc->Name;
        loot->ProtoUnit = desc->Name;
        loot->Position = mTilePosition;
        if (desc->DBID >= 0 && FApp::ProtoCollectibleManager)
            if (const FProtoCollectible* c = FApp::ProtoCollectibleManager->GetProtoCollectibleByDBID(desc->DBID))
                loot->ProtoCollectible = c->Name();
        loot->IsDroppedLoot = true;

        if (room) {
            // An openable unit has the player ignored in the search; otherwise a dead or dying
            // unit is ignored itself, while a healthy one is not.
            const FUnit* ignore = IsTag("Openable") ? FWorld::Player.Get() : (AliveAndWell() ? nullptr : this);
            if (FTile* open = room->GetClosestFullyOpenTile(mTilePosition, ignore, &excluded)) {
                loot->Position = open->Position();
                loot->PositionSpawnedFrom = mTilePosition;
                // Remembered so that several drops from one roll spread over different tiles.
                // Without an open tile the loot stays on the unit's own tile.
                excluded.push_back(open->Position());
            }
        }
        result.push_back(std::move(loot));
    }
    return result;
}

}  // namespace game
