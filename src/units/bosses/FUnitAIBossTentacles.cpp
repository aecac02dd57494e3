/*
 * Runs a boss that blows cannot hurt: a stage ends when a unit tagged "Emitted" is added to a tile
 * it occupies. Init and DoStartEncounter play the waking scene and then set mEncounterStarted, the
 * flag that lets Update drop eggs and ProcessMessage accept hits. A hit clears the flag and starts
 * DoBossHit, which pauses the world, rebuilds the arena through SetupBossStage, and hands over to
 * ResumeFight or, after the last stage, to StartLeave. Tasks fetch the boss and world again after
 * each wait, since both may be gone.
 */
#include "units/bosses/FUnitAIBossTentacles.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "core/FCoreUtil.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "math/FRandom.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionWait.h"
#include "units/bosses/FBossSwitches.h"
#include "units/bosses/FUnitAITentacle.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> cStagedAnims = {"Intro", "Attack", "Idle", "Hit"};

/// Units of the arena by prototype, which the hits clear or renew.
constexpr std::string_view cAlienEgg = "AlienEgg";
constexpr std::string_view cPressurePlate = "PressurePlate";
constexpr std::string_view cBossEgg = "BossEgg";
constexpr std::string_view cEnemyTag = "EnemyCharacter";
constexpr std::string_view cEmittedTag = "Emitted";

bool IsProto(const FUnit& unit, std::string_view name) {
    return unit.ProtoUnit && unit.ProtoUnit->Name() == name;
}

// The list holds weak references, so a unit removed from the room later reads as null instead of
// dangling. An empty name gives an empty list without asking the room.
std::vector<engine::Weak<FUnit>> UnitsNamedIn(FRoom& room, const std::string& name) {
    std::vector<engine::Weak<FUnit>> units;
    if (name.empty()) return units;
    for (FUnit* unit : room.GetUnitsByName(name))
        if (unit) units.emplace_back(unit);
    return units;
}

}  // namespace

FUnitAIBossTentacles::FUnitAIBossTentacles(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAIBossTentacles::RegisterKinds() {
    FUnitAIRegistry::Register("FUnitAIBossTentacles", &FUnitAIRegistry::MakeKind<FUnitAIBossTentacles>);
    FUnitAIRegistry::Register("FUnitAITentacle", &FUnitAIRegistry::MakeKind<FUnitAITentacle>);
}

FWorld* FUnitAIBossTentacles::OwnerWorld() const {
    FUnit* owner = Owner();
    return owner ? owner->World() : nullptr;
}

// Waking.

void FUnitAIBossTentacles::Init() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    FWorld* world = OwnerWorld();
    // Nothing is set up while the room is not the current one; the base Init is skipped too.
    if (!room || !world || room->State() != FRoom::RoomStates::Current) return;
    FUnitAIBase::Init();
    // Fixed once here and used by the intro and by each hit, so the camera returns to the same
    // spot.
    mZoomPos = owner->Position() + cZoomOffset;
    CollectImportantUnits();
    // The body lies across the top of the arena: a beam reaching its far end hurts it too.
    owner->AddToTile(owner->TilePosition() + math::FPoint2{cSecondTileOffset, 0});
    world->DelayExecute(cEnterDelaySeconds, [self = engine::Weak<FUnitAIBossTentacles>(this)] {
        FUnitAIBossTentacles* boss = self.Get();
        if (boss && boss->OwnerWorld()) boss->Enter();
    });
    // Off until the end of DoStartEncounter, so that the player cannot act during the scripted
    // walk.
    world->SetInputEnabled(false);
    owner->PlayAnim("Dormant", true);
}

// The groups are named in the boss's start data. A missing property becomes an empty name and so
// an empty group, which ResetGroupBelowPlayer passes over.
void FUnitAIBossTentacles::CollectImportantUnits() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    const auto& data = owner ? owner->StartData() : nullptr;
    if (!room || !data) return;
    mBottomLeftTentacles =
        UnitsNamedIn(*room, data->GetObjectProperty<std::string>("BottomLeft_Tentacle").value_or(""));
    mBottomRightTentacles =
        UnitsNamedIn(*room, data->GetObjectProperty<std::string>("BottomRight_Tentacle").value_or(""));
}

void FUnitAIBossTentacles::Enter() {
    FWorld* world = OwnerWorld();
    if (!world) return;
    world->SetInputEnabled(false);
    engine::StartTask(world, DoStartEncounter(engine::Weak<FUnitAIBossTentacles>(this)));
}

// Plays the intro as timed steps: the player's walk, his surprise, the zoom, the roar and the boss
// bar. Input and mEncounterStarted come together at the end, so no egg falls and no hit counts
// before the player can move.
engine::Task FUnitAIBossTentacles::DoStartEncounter(engine::Weak<FUnitAIBossTentacles> self) {
    FUnitAIBossTentacles* boss = self.Get();
    FWorld* world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->ForceMovePlayerToPoint(boss->Owner()->TilePosition() + math::FPoint2{0, -cPlayerIntroRows}, true, nullptr);
    co_await engine::WaitSeconds{cIntroWalkSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    if (FUnit* player = FWorld::Player.Get()) {
        player->PlayAnim("Hit", false, std::nullopt, false);
        player->ShowEmote("Surprise", false, -0.5f, 0.5f);
    }
    co_await engine::WaitSeconds{cIntroSurpriseSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    // Ends the "Hit" pose given two steps earlier, before the camera leaves him for the boss.
    if (FUnit* player = FWorld::Player.Get()) player->SetIdle();
    world->ZoomInToPosition(boss->mZoomPos, nullptr);
    co_await engine::WaitSeconds{cIntroZoomSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    boss->Owner()->PlayAnim("Intro", false);
    co_await engine::WaitSeconds{cIntroRoarSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->ZoomOut();
    world->BeginBossEncounter(boss->Owner());
    co_await engine::WaitSeconds{cIntroBarSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->SetInputEnabled(true);
    // The last drop counts from the start of the game clock, so the first egg normally falls at once.
    boss->mEncounterStarted = true;
}

// Each step.

void FUnitAIBossTentacles::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    FWorld* world = OwnerWorld();
    if (!mEncounterStarted || !world) return;
    // The time of the last drop is moved forward by SpawnSomethingBad itself, and just when it
    // finds a tile.
    if (world->Gametime() >= mLastSpawnTime + mSpawnInterval) SpawnSomethingBad();
    ResetGroupBelowPlayer(mBottomRightTentacles, mRightTentaclesNeedReset);
    ResetGroupBelowPlayer(mBottomLeftTentacles, mLeftTentaclesNeedReset);
}

// Revives a group once the player is in a lower row than each of its remaining tentacles. With
// tentacles in rows 4 and 5, a player in row 3 sets it off and one in row 4 does not. The flag is
// cleared afterwards, so each request revives the group once.
void FUnitAIBossTentacles::ResetGroupBelowPlayer(std::vector<engine::Weak<FUnit>>& group, bool& needsReset) {
    FUnit* player = FWorld::Player.Get();
    if (!needsReset || group.empty() || !player) return;
    // The units are collected first and reset after the loop, so a group that fails the test at
    // its last tentacle is left wholly untouched. The strong references hold them through the
    // reset.
    std::vector<engine::Ref<FUnit>> living;
    for (const auto& tentacle : group) {
        FUnit* unit = tentacle.Get();
        if (!unit) continue;
        if (unit->TilePosition().y <= player->TilePosition().y) return;
        living.emplace_back(unit);
    }
    // With no tentacle left the flag stays set, because nothing has been revived.
    if (living.empty()) return;
    for (const engine::Ref<FUnit>& unit : living) {
        unit->FullReset();
        unit->PlayAnim("Stunned_End", false);
    }
    needsReset = false;
}

void FUnitAIBossTentacles::SpawnSomethingBad() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    FWorld* world = OwnerWorld();
    if (!room || !world) return;
    math::FRandom& random = math::FRandom::Generic();
    const int dx = random.RangeInt(-cEggReach, cEggReach);
    const int dy = random.RangeInt(cEggFarthestRow, cEggNearestRow);
    // The offset may point outside the room, so the aim is clamped before the nearest open tile is
    // looked for.
    const math::FPoint2 aim = room->ClampPoint(owner->TilePosition() + math::FPoint2{dx, dy});
    // With nowhere to land the drop waits for the next step.
    FTile* tile = room->GetClosestFullyOpenTile(aim, nullptr, nullptr);
    if (!tile) return;
    int eggID = -1;
    world->SpawnUnitAtPosition(std::string(cBossEgg), tile->Position(), eggID, false);
    // The egg is told the current stage as text and picks its own type from it.
    if (FUnit* egg = world->GetUnitByID(eggID)) owner->SendMessage(egg, "PickEggType", std::to_string(mBossStage));
    mLastSpawnTime = world->Gametime();
    owner->PlayAnim("Attack", false);
}

// Messages.

bool FUnitAIBossTentacles::ProcessMessage(FUnitMessage& m) {
    // Outside the fight (waking, the hits, dying) blows are refused and nothing else is its business.
    if (!mEncounterStarted) return m.Message == "Attacked";
    FWorld* world = OwnerWorld();
    // Both messages handled below need their sender, so one without a valid ID, or from a unit
    // already gone, is left unclaimed.
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (!sender) return false;
    if (m.Message == "UnitAddedToTile") {
        if (sender->IsTag(cEmittedTag)) {
            // Kept before the stage changes because the explosions of DoBossHit are scattered
            // around this point.
            mHitPos = sender->Position();
            NextBossStage();
        }
        // Other units entering its tiles are claimed as well, but change nothing.
        return true;
    }
    if (m.Message == "Attacked") {
        FUnit* owner = Owner();
        world->SpawnFlyOffText(text::FLoc::GetString("Immune"), owner->Position(), {0, cTextOffsetY});
        owner->PlaySoundSet("BossTentacles_Hit");
        // True refuses the blow: even during the fight it brings just the text and the sound.
        return true;
    }
    return false;
}

// The number is one more than mBossStage, so "Idle" in stage 0 is "Idle01". NextBossStage raises
// the stage before "Hit" is played, and the first hit therefore asks for "Hit02".
std::string FUnitAIBossTentacles::GetAnimName(std::string_view anim) const {
    for (std::string_view staged : cStagedAnims)
        if (anim == staged) return std::string(anim) + "0" + std::to_string(mBossStage + 1);
    return std::string(anim);
}

// The hits.

void FUnitAIBossTentacles::NextBossStage() {
    FWorld* world = OwnerWorld();
    if (!world) return;
    ++mBossStage;
    // The factor is applied again at each hit, so the changes to the egg interval compound from
    // stage to stage.
    mSpawnInterval *= cSpawnIntervalMultiplier;
    world->SetInputEnabled(false);
    // With the flag down, ProcessMessage ignores further units on the tiles, so a beam that stays
    // there cannot end several stages at once.
    mEncounterStarted = false;
    engine::StartTask(world, DoBossHit(engine::Weak<FUnitAIBossTentacles>(this)));
}

engine::Task FUnitAIBossTentacles::DoBossHit(engine::Weak<FUnitAIBossTentacles> self) {
    FUnitAIBossTentacles* boss = self.Get();
    FWorld* world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->ZoomInToPosition(boss->mZoomPos, nullptr);
    boss->Owner()->PlayAnim("Hit", true);
    // A run of explosions left from an earlier hit is stopped before its handle is replaced, since
    // the loop has no end of its own.
    boss->mExplosions.Stop();
    boss->mExplosions = engine::StartTask(world, DoExplosions(self));
    co_await engine::WaitSeconds{cHitZoomSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    // The arena is rebuilt under this pause. ResumeFight lifts it, or StartLeave after the last
    // hit.
    world->Pause(true, false);
    // The bar counts stages, not health: after the first hit it shows cTotalStages - 1 out of
    // cTotalStages. The value is kept over the next wait, during which the lowered flag keeps the
    // stage from changing.
    const int remaining = cTotalStages - boss->mBossStage;
    if (IWorldPage* page = FWorld::WorldPage()) {
        page->SetBossHealth(remaining, cTotalStages);
        page->FlashBossHealth();
    }
    co_await engine::WaitSeconds{cHitPauseSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    boss->mExplosions.Stop();
    boss->mExplosions = {};
    // Runs after the last hit too, so the eggs and plates are dealt with before StartLeave removes
    // the remaining enemies.
    boss->SetupBossStage();
    if (remaining <= 0) {
        boss->StartLeave();
        co_return;
    }
    if (FRoom* room = boss->Owner()->Room()) {
        // The middle of the room's bottom row, the same point SpawnWave uses as its gate. The
        // division is between integers: a room at X 4 with a width of 11 gives column 9.
        const engine::Vector3 waveAt{static_cast<float>(room->X() + room->Width() / 2), static_cast<float>(room->Y()),
                                     boss->mZoomPos.z};
        world->ZoomInToPosition(waveAt, nullptr);
    }
    co_await engine::WaitSeconds{cWaveShowSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    boss->ResumeFight();
}

// Needs an owner, which DoBossHit has proved by finding the world just before the call.
void FUnitAIBossTentacles::ResumeFight() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    FRoom* room = owner->Room();
    FUnit* player = FWorld::Player.Get();
    // A player caught in the boss's own row is set down on the open tile nearest to the one below
    // him before the fight goes on.
    if (player && room && player->TilePosition().y == owner->TilePosition().y) {
        const math::FPoint2 below = player->TilePosition() + math::FPoint2{0, -1};
        if (FTile* tile = room->GetClosestFullyOpenTile(below, player, nullptr))
            player->SetTilePosition(tile->Position(), true);
    }
    world->ZoomOut();
    owner->SetIdle();
    // Counting from now gives the player a full interval before the next egg, however long the
    // scene took.
    mLastSpawnTime = world->Gametime();
    world->SetInputEnabled(true);
    mEncounterStarted = true;
    world->UnPause();
}

// Loops until DoBossHit stops its handle or the boss or world is gone. The count starts at 1 and
// goes to ExplodeAtHit to space out the sounds.
engine::Task FUnitAIBossTentacles::DoExplosions(engine::Weak<FUnitAIBossTentacles> self) {
    for (int count = 1;; ++count) {
        FUnitAIBossTentacles* boss = self.Get();
        if (!boss || !boss->OwnerWorld()) co_return;
        boss->ExplodeAtHit(count);
        co_await engine::WaitSeconds{cExplosionSeconds};
    }
}

void FUnitAIBossTentacles::ExplodeAtHit(int count) {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    math::FRandom& random = math::FRandom::Generic();
    const float dx = random.RangeFloat(-cExplosionSpread, cExplosionSpread);
    const float dy = random.RangeFloat(-cExplosionSpread, cExplosionSpread);
    world->SpawnEffect("SmallExplosion", engine::Vector2{mHitPos.x + dx, mHitPos.y + dy}, cEffectSortingOrder);
    // Explosions are seen more often than heard. A first sound of 2 and a spacing of 3, for
    // instance, would give sounds at counts 2, 5 and 8.
    const bool sounds = count >= cFirstExplosionSound && (count - cFirstExplosionSound) % cExplosionSoundEvery == 0;
    if (sounds) owner->PlaySoundSet("BossVan_Explode");
}

// The arena between hits.

void FUnitAIBossTentacles::SetupBossStage() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!room) return;
    ClearArena(*room);
    // These are requests, not resets: Update revives each group later, once the player is below
    // it.
    mLeftTentaclesNeedReset = true;
    mRightTentaclesNeedReset = true;
    // Stage 1 takes the first set of the table. A stage beyond its end gets no wave, which also
    // keeps the index in SpawnWave within bounds.
    if (mBossStage >= 1 && mBossStage <= static_cast<int>(cSpawnSets.size())) SpawnWave(*room);
    ActivateAllSwitches();
}

void FUnitAIBossTentacles::ClearArena(FRoom& room) {
    FWorld* world = OwnerWorld();
    // The loop works on a copy because deaths and removals change the room's own list while it
    // runs; the strong references also keep a removed unit valid until the end.
    const std::vector<engine::Ref<FUnit>> units(room.Units().begin(), room.Units().end());
    for (const engine::Ref<FUnit>& unit : units) {
        if (!unit) continue;
        if (IsProto(*unit, cAlienEgg)) {
            // These eggs are part of the arena and are renewed in place, while the ones dropped by
            // the boss are removed below.
            unit->FullReset();
            world->SpawnEffect("PoofEffect", unit.Get(), {0, 0}, cEffectSortingOrder);
        } else if (IsProto(*unit, cPressurePlate)) {
            FTile* tile = room.GetTile(unit->TilePosition());
            if (!tile) continue;
            // Collected before they are killed, since a death may change the tile's list of units.
            std::vector<engine::Ref<FUnit>> onPlate;
            for (const auto& standing : tile->Units())
                if (standing && standing->IsTag(cEnemyTag)) onPlate.emplace_back(standing.Get());
            for (const engine::Ref<FUnit>& enemy : onPlate) enemy->Die();
        } else if (IsProto(*unit, cBossEgg)) {
            world->SpawnEffect("PoofEffect", unit->Position2(), cEffectSortingOrder);
            room.RemoveUnitImmediate(unit.Get());
        }
    }
}

// With no open tile it logs the name and returns the invalid point. Callers must test for that,
// and SpawnWave then leaves the unit out.
math::FPoint2 FUnitAIBossTentacles::OpenTileNear(FRoom& room, math::FPoint2 point, std::string_view forWhat) const {
    if (FTile* tile = room.GetClosestFullyOpenTile(point, nullptr, nullptr)) return tile->Position();
    if (FUnit* owner = Owner()) owner->Log(fmt::format("no free tile for {}; it is left out", forWhat));
    return math::FPoint2::invalid;
}

void FUnitAIBossTentacles::SpawnWave(FRoom& room) {
    FUnit* owner = Owner();
    const math::FPoint2 gate{room.X() + room.Width() / 2, room.Y()};
    // The nearest open tile to the gate is looked up anew for each unit, so the search takes
    // account of those already placed. Empty entries in a set are skipped.
    for (std::string_view name : cSpawnSets[static_cast<std::size_t>(mBossStage - 1)]) {
        if (name.empty()) continue;
        const math::FPoint2 at = OpenTileNear(room, gate, name);
        if (at != math::FPoint2::invalid) SpawnUnit(std::string(name), at);
    }
    const int bossRow = owner->TilePosition().y;
    for (int i = 0; i < cTentaclesPerWave; ++i) {
        math::FPoint2 point = room.GetRandomPoint();
        // The random column is kept and the row is forced into a band below the boss. std::clamp
        // needs its lower bound first, so cTentacleFarthestRow must not be smaller than
        // cTentacleNearestRow.
        point.y = std::clamp(point.y, bossRow - cTentacleFarthestRow, bossRow - cTentacleNearestRow);
        const math::FPoint2 at = OpenTileNear(room, point, "Tentacle");
        if (at != math::FPoint2::invalid) SpawnUnit("Tentacle", at);
    }
}

void FUnitAIBossTentacles::SpawnUnit(const std::string& unitName, math::FPoint2 position) {
    FWorld* world = OwnerWorld();
    // An unknown unit name is dropped here, before anything is spawned.
    if (!world || !FApp::ProtoUnitManager || !FApp::ProtoUnitManager->GetProtoUnit(unitName)) return;
    int unitID = -1;
    if (world->SpawnUnitAtPosition(unitName, position, unitID, false) != FRoom::SpawnUnitResult::Success) return;
    FUnit* unit = world->GetUnitByID(unitID);
    if (!unit) return;
    world->SpawnEffect("PoofEffect", unit, {0, 0}, cEffectSortingOrder);
    // Units of one prototype would otherwise share a name; the random GUID keeps them apart in
    // lookups by name.
    unit->Rename(unitName + FPlayerData::GuidToString(core::FCoreUtil::GenerateRandomGuid()));
    // Units with another kind of AI stay as spawned, without the facing, the aggression and the
    // opening wait given below.
    auto* enemy = dynamic_cast<FUnitAIEnemy*>(unit->AI());
    if (!enemy) return;
    unit->SetFacing(AnimFacing::UP);
    enemy->SetState(FUnitAIEnemy::EnemyState::AGGROD);
    enemy->CanLeash = false;
    // It rises, then stands a moment before it fights.
    enemy->AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), unit, cEnemyHoldSeconds).Get());
}

void FUnitAIBossTentacles::ActivateAllSwitches() {
    if (FUnit* owner = Owner()) FBossSwitches::ActivateAll(*owner);
}

bool FUnitAIBossTentacles::AllSwitchesOn() const {
    FUnit* owner = Owner();
    return owner && FBossSwitches::AllOn(*owner);
}

// The argument has no effect. The call just raises the flag, and Update does the work when the
// player is low enough.
void FUnitAIBossTentacles::InitBottomLeft(bool /*show*/) {
    mLeftTentaclesNeedReset = true;
}

void FUnitAIBossTentacles::InitBottomRight(bool /*show*/) {
    mRightTentaclesNeedReset = true;
}

// Dying.

void FUnitAIBossTentacles::StartLeave() {
    FUnit* owner = Owner();
    FRoom* room = owner->Room();
    FWorld* world = OwnerWorld();
    if (!room || !world) return;
    // Copied for the same reason as in ClearArena: RemoveUnitImmediate changes the list being
    // walked. The boss is skipped in case it carries the enemy tag itself.
    const std::vector<engine::Ref<FUnit>> units(room->Units().begin(), room->Units().end());
    for (const engine::Ref<FUnit>& unit : units) {
        if (!unit || unit.Get() == owner || !unit->IsTag(cEnemyTag)) continue;
        world->SpawnEffect("PoofEffect", unit->Position2(), cEffectSortingOrder);
        room->RemoveUnitImmediate(unit.Get());
    }
    world->EndBossEncounter(true);
    owner->PlayAnim("Dying", false);
    owner->QueueAnim("Dead", true);
    // Takes the place of the UnPause in ResumeFight, which is not reached after the last hit.
    world->UnPause();
    world->DelayExecute(cLeaveDelaySeconds, [self = engine::Weak<FUnitAIBossTentacles>(this)] {
        FUnitAIBossTentacles* boss = self.Get();
        if (boss && boss->OwnerWorld()) boss->FinishLeave();
    });
}

void FUnitAIBossTentacles::FinishLeave() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world || mLeft) return;
    // Set before the loot is dropped, so a second call returns at the test above and cannot drop
    // it again.
    mLeft = true;
    world->ZoomOut();
    owner->DoLoot();
    // The body stays where it lies.
    owner->MarkDying();
    owner->SetNonInteractable();
    world->SetInputEnabled(true);
}

}  // namespace game
