/*
 * Runs a boss fight as a chain of timed steps: an intro, a loop of firing and turning, stage
 * changes set off by falling hit points, and a death that drops loot. World delays and tasks carry
 * the intro, the hit check and the bomb's fuse, while the waits and steps between attacks sit in
 * the unit's action queue. While mEncounterStarted is false, hits are refused and no idle action
 * is queued; a stage change clears it and ResumeCombat sets it again. Shots and grenades come from
 * messages, not from the methods that start the animations.
 */
#include "units/bosses/FUnitAIBossGunman.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "data/FProtoUnit.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionCallMethod.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

// A new staged clip needs its name here and the array size raised with it; other names, such as
// "Push" and "Death", get the base class's naming.
constexpr std::array<std::string_view, 7> cStagedAnims{"Throw", "Walk", "Idle", "Enrage", "Hit", "Attack", "WindUp"};
constexpr float cDegreesToRadians = 3.14159265358979f / 180.0f;

engine::Vector2 Rotated(engine::Vector2 v, float degrees) {
    const float a = degrees * cDegreesToRadians;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Rounds to the nearest tile, where a plain cast would cut toward zero: -1.7 gives -2, not -1.
int RoundToTile(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float TileDistance(math::FPoint2 a, math::FPoint2 b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

FUnitAIBossGunman::FUnitAIBossGunman(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
    mLastHP = owner ? owner->HP() : 0;
}

void FUnitAIBossGunman::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossGunman", &FUnitAIRegistry::MakeKind<FUnitAIBossGunman>);
}

FWorld* FUnitAIBossGunman::World() const {
    FUnit* owner = Owner();
    return owner ? owner->World() : nullptr;
}

// StopActions does not reach a step delayed here, which is why DestroyBlocker tests the stage
// again when its turn comes.
void FUnitAIBossGunman::After(float seconds, void (FUnitAIBossGunman::*step)()) {
    FWorld* world = World();
    if (!world) return;
    // On the world's clock, so that the step is dropped with the world and holds while its logic is paused.
    world->DelayExecute(seconds, [self = engine::Weak<FUnitAIBossGunman>(this), step] {
        if (FUnitAIBossGunman* boss = self.Get(); boss && boss->Owner()) (boss->*step)();
    });
}

void FUnitAIBossGunman::QueueWait(float seconds) {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (world) AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), owner, seconds).Get());
}

// Pairs with QueueWait to make a timed step that StopActions can throw away. Unlike After, it
// tests only the boss, so a step has to test its owner itself.
void FUnitAIBossGunman::QueueCall(void (FUnitAIBossGunman::*step)()) {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!world) return;
    auto call = [self = engine::Weak<FUnitAIBossGunman>(this), step] {
        if (FUnitAIBossGunman* boss = self.Get()) (boss->*step)();
    };
    AddAction(engine::Make<FUnitActionCallMethod>(world->GetNextActionID(), owner, call).Get());
}

// The intro.

void FUnitAIBossGunman::Init() {
    FUnit* owner = Owner();
    FWorld* world = World();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!world || !room || room->State() != FRoom::RoomStates::Current) return;
    FUnitAIEnemy::Init();
    After(cEnterDelaySeconds, &FUnitAIBossGunman::Enter);
    // Input stays off until the end of DoStartEncounter: 1 s of delay plus 0.2, 2 and 1 s of
    // intro, about 4.2 s in all.
    world->SetInputEnabled(false);
    owner->SetFacing(AnimFacing::DOWN, true);
    owner->PlayAnim("Spawn_Idle", true);
}

void FUnitAIBossGunman::Enter() {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!world) return;
    world->SetInputEnabled(false);
    world->ZoomInToPosition(owner->Position(), nullptr);
    StartEncounter();
}

void FUnitAIBossGunman::StartEncounter() {
    // The intro belongs to the world: a world that is quit or loaded again ends it before it can touch the next.
    if (FWorld* world = World()) engine::StartTask(world, DoStartEncounter(engine::Weak<FUnitAIBossGunman>(this)));
}

// The boss may be removed during a wait, so the task holds him weakly and tests him again after
// each co_await before touching him.
engine::Task FUnitAIBossGunman::DoStartEncounter(engine::Weak<FUnitAIBossGunman> self) {
    if (!self || !self->Owner()) co_return;
    self->Owner()->PlaySoundSet("Elevator");
    co_await engine::WaitSeconds{cIntroSoundSeconds};
    if (!self || !self->Owner()) co_return;
    self->Owner()->PlayAnim("Spawn", false);
    co_await engine::WaitSeconds{cIntroSpawnSeconds};
    if (!self || !self->World()) co_return;
    self->World()->ZoomOut();
    self->World()->BeginBossEncounter(self->Owner());
    co_await engine::WaitSeconds{cIntroRevealSeconds};
    if (!self || !self->World()) co_return;
    self->World()->SetInputEnabled(true);
    // Set last, a second after BeginBossEncounter: it lets hits land and AddIdleAction act, and
    // neither may happen during the reveal.
    self->mEncounterStarted = true;
}

void FUnitAIBossGunman::Update(float deltaTime) {
    FUnitAIEnemy::Update(deltaTime);
}

// The fight.

void FUnitAIBossGunman::AddIdleAction(float /*deltaTime*/) {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!mEncounterStarted || mState == GunmanState::WINDUP || !owner || !player) return;
    const engine::Vector2 toPlayer = player->Position2() - owner->Position2();
    const float length = std::sqrt(toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y);
    const engine::Vector2 d = length > 0 ? toPlayer / length : engine::Vector2(0, 0);
    const engine::Vector2 f = owner->Forward();
    // Facing (1, 0) with the player 4 across and 3 up, d is (0.8, 0.6) and the product 0.8, so he
    // fires; at 1 across and 2 up it is about 0.45, so he does not.
    if (d.x * f.x + d.y * f.y > cFacingCosine) {
        owner->PlayAnim("Attack", true);
        mState = GunmanState::FIRING;
        // Bursts shorten with the stage: 6 s in stage 0, 3 s in stage 3.
        QueueWait(cFiringBaseSeconds - static_cast<float>(mBossStage));
        return;
    }
    owner->PlayAnim("Idle", true);
    const GunmanState before = mState;
    mState = GunmanState::SEARCHING;
    // After a burst he pauses for a second without turning; if the player is still not in front,
    // the next call finds SEARCHING and turns him.
    if (before == GunmanState::FIRING) {
        QueueWait(cAfterFiringSeconds);
        return;
    }
    owner->FacePosition(player->Position2());
    QueueWait(cTurnSeconds);
}

bool FUnitAIBossGunman::ProcessMessage(FUnitMessage& m) {
    // True refuses the hit and false lets it land. The damage is not taken yet at this point, so
    // the hit points are read at the end of the frame.
    if (m.Message == "Attacked") {
        if (!mEncounterStarted) return true;
        if (FWorld* world = World())
            engine::StartTask(world, DoCheckHPAtEndOfFrame(engine::Weak<FUnitAIBossGunman>(this)));
        return false;
    }
    if (m.Message == "Fire") {
        Fire();
        return true;
    }
    // Without the reset the fan would keep turning: the fourth shot would leave at -80 degrees.
    if (m.Message == "ResetFireCounter") {
        mFireCounter = 0;
        return true;
    }
    if (m.Message == "SpawnGrenade") {
        SpawnGrenade();
        return true;
    }
    if (m.Message == "Push") {
        FUnit* player = FWorld::Player.Get();
        if (player) player->Push(player->Back(), cPushTiles, true, false, true);
        if (FWorld* world = World())
            world->DelayExecute(cPushZoomOutSeconds, [w = engine::Weak<FWorld>(world)] {
                if (w) w->ZoomOut();
            });
        return true;
    }
    return FUnitAIEnemy::ProcessMessage(m);
}

std::string FUnitAIBossGunman::GetAnimName(std::string_view name) const {
    if (std::find(cStagedAnims.begin(), cStagedAnims.end(), name) == cStagedAnims.end())
        return FUnitAIEnemy::GetAnimName(name);
    return std::string(name) + "0" + std::to_string(std::max(mBossStage, 1));
}

void FUnitAIBossGunman::Fire() {
    FUnit* owner = Owner();
    if (!owner) return;
    // Counters 0, 1 and 2 give 40, 0 and -40 degrees. From (5, 5) facing (1, 0), the first aim is
    // about (0.77, 0.64), which puts the target at (12.66, 11.43), rounded to tile (13, 11).
    const float angle = cStartFireAngle - cFireAngleInterval * static_cast<float>(mFireCounter);
    const engine::Vector2 aim = Rotated(owner->Forward(), angle);
    const engine::Vector2 from = owner->Position2();
    const math::FPoint2 target{RoundToTile(from.x + cShotReach * aim.x), RoundToTile(from.y + cShotReach * aim.y)};
    owner->Attack(nullptr, target);
    ++mFireCounter;
}

// Hits and stages.

engine::Task FUnitAIBossGunman::DoCheckHPAtEndOfFrame(engine::Weak<FUnitAIBossGunman> self) {
    co_await engine::WaitEndOfFrame{};
    if (self && self->Owner()) self->CheckHP();
}

// Moves at most one stage on per call, except from stage 2: a drop from 17 to 10 in stage 0 only
// reaches stage 1, and the next call goes on to stage 2.
void FUnitAIBossGunman::CheckHP() {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!owner || !world) return;
    const int hp = owner->HP();
    if (hp == mLastHP) {
        world->SpawnFlyOffText(text::FLoc::GetString("Deflect"), owner->Position(), {0.0f, cDeflectOffsetY});
    } else {
        if (IWorldPage* page = FWorld::WorldPage()) {
            const int health = owner->ProtoUnit ? owner->ProtoUnit->Health() : hp;
            // Both numbers leave out the last hit point, so the bar is empty at 1, where stage 3
            // ends and he is beaten.
            page->SetBossHealth(hp - 1, health - 1);
            page->FlashBossHealth();
        }
        mLastHP = hp;
        owner->PlayAnim("Hit", false);
    }
    if (hp > cStageEndHP[0]) return;
    switch (mBossStage) {
        case 0: NextBossStage(); break;
        case 1:
            if (hp <= cStageEndHP[1]) NextBossStage();
            break;
        case 2:
            // A drop from 7 to 1 passes two limits at once, so he goes through stage 3 straight to
            // his end instead of fighting on with an empty bar.
            if (hp <= cStageEndHP[2]) {
                NextBossStage();
                if (hp <= cStageEndHP[3]) NextBossStage();
            }
            break;
        case 3:
            if (hp <= cStageEndHP[3]) NextBossStage();
            break;
        default: break;
    }
}

// Hits and queued actions are shut off before the stage number rises, so that none cuts into the
// change. The input taken here comes back in DestroyBlocker, or in FinishLeave once he is beaten.
void FUnitAIBossGunman::NextBossStage() {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!owner || !world) return;
    world->SetInputEnabled(false);
    mEncounterStarted = false;
    StopActions();
    // Played before the number rises, so this is still the old stage's idle.
    owner->PlayAnim("Idle", true);
    world->ZoomInToPosition(owner->Position(), nullptr);
    ++mBossStage;
    if (FUnit* player = FWorld::Player.Get()) owner->FacePosition(player->Position2());
    if (mBossStage < cBeatenStage) {
        owner->PlayAnim("Push", false);
        // The length has to be read after "Push" has started, or the step would be timed by
        // another animation.
        After(owner->GetCurrentAnimLength(), &FUnitAIBossGunman::DestroyBlocker);
        mState = GunmanState::WINDUP;
        return;
    }
    owner->RemoveAnimationLayers();
    world->EndBossEncounter(true);
    owner->PlayAnim("Death", true);
    After(cLeaveSeconds, &FUnitAIBossGunman::StartLeave);
}

// The grenade.

FUnit* FUnitAIBossGunman::FindBlocker() const {
    FWorld* world = World();
    FUnit* player = FWorld::Player.Get();
    if (!world || !player) return nullptr;
    FUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (FUnit* cover : world->GetUnitsByName(cCoverName)) {
        // A barricade with a lit bomb on it is as good as gone.
        const bool bombed = std::any_of(mBombedCovers.begin(), mBombedCovers.end(),
                                        [cover](const engine::Weak<FUnit>& target) { return target.Get() == cover; });
        if (!cover || !cover->Obstructs() || bombed) continue;
        // Measured from the player, not from the boss; on a tie the first cover found stays.
        const float distance = TileDistance(cover->TilePosition(), player->TilePosition());
        if (distance < best) {
            best = distance;
            nearest = cover;
        }
    }
    return nearest;
}

void FUnitAIBossGunman::DestroyBlocker() {
    FUnit* owner = Owner();
    FWorld* world = World();
    // Beaten in the same hit that began this stage: there is nothing left to throw at.
    if (!owner || !world || mBossStage >= cBeatenStage) return;
    FUnit* blocker = FindBlocker();
    mChosenBlocker = blocker;
    if (!blocker) {
        // An arena out of cover goes on without the grenade, rather than leaving the boss untouchable and the
        // player without input.
        owner->Log("has no cover left to blow up; the fight goes on");
        world->SetInputEnabled(true);
        ResumeCombat();
        return;
    }
    owner->FacePosition(blocker->TilePosition());
    owner->PlayAnim("WindUp", true);
    // Input returns after this second, but hits are refused until ResumeCombat, which comes a
    // further second after the throw begins.
    QueueWait(cWindUpSeconds);
    AddAction(engine::Make<FUnitActionCallMethod>(world->GetNextActionID(), owner, [w = engine::Weak<FWorld>(world)] {
                  if (w) w->SetInputEnabled(true);
              }).Get());
    QueueCall(&FUnitAIBossGunman::ThrowGrenade);
}

void FUnitAIBossGunman::ThrowGrenade() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->PlayAnim("Throw", false);
    // The fight does not wait for the bomb, whose fuse alone takes 1.1 s after landing.
    QueueWait(cAfterThrowSeconds);
    QueueCall(&FUnitAIBossGunman::ResumeCombat);
}

void FUnitAIBossGunman::ResumeCombat() {
    mEncounterStarted = true;
    FUnit* owner = Owner();
    if (FUnit* player = FWorld::Player.Get(); owner && player) owner->FacePosition(player->Position2());
    mState = GunmanState::SEARCHING;
}

void FUnitAIBossGunman::SpawnGrenade() {
    FUnit* owner = Owner();
    FWorld* world = World();
    FUnit* blocker = mChosenBlocker.Get();
    if (!owner || !world || !blocker) return;
    int id = -1;
    world->SpawnUnitAtPosition(std::string(cGrenadeProto), owner->TilePosition(), id, false);
    FUnit* grenade = world->GetUnitByID(id);
    // Tested before the cover is marked as bombed: a mark without a bomb would not be cleared by
    // BlowUp, and FindBlocker would pass the cover over from then on.
    if (!grenade || !grenade->GO()) return;
    grenade->SetSortingOrder(cGrenadeSortingOrder);
    mBombedCovers.emplace_back(blocker);
    const engine::Vector3 from = owner->Position();
    const engine::Vector3 to = blocker->Position();
    // The middle of the way, raised by 3: from (0, 0) to (6, 0) the grenade passes (3, 3).
    engine::Vector3 top = (from + to) * 0.5f;
    top.y += cGrenadeArcHeight;
    engine::TweenEngine::Path(grenade->GO(), "Position", {from, top, to}, cGrenadeFlightSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self = engine::Weak<FUnitAIBossGunman>(this), g = engine::Weak<FUnit>(grenade),
                      target = engine::Weak<FUnit>(blocker)](engine::TweenBase&) {
            if (self && g) self->PrimeGrenadeAt(g.Get(), target.Get());
        });
}

void FUnitAIBossGunman::PrimeGrenade(FUnit* grenade) {
    PrimeGrenadeAt(grenade, mChosenBlocker.Get());
}

void FUnitAIBossGunman::PrimeGrenadeAt(FUnit* grenade, FUnit* target) {
    FWorld* world = World();
    if (!grenade || !world) return;
    grenade->ShowCountdown(true, cCountdownSeconds);
    grenade->PlayAnim("Landed", true);
    // The bomb keeps its own target: the next stage may already have chosen another barricade when it goes off.
    world->DelayExecute(cFuseSeconds, [self = engine::Weak<FUnitAIBossGunman>(this), g = engine::Weak<FUnit>(grenade),
                                       t = engine::Weak<FUnit>(target)] {
        if (self) self->BlowUp(g.Get(), t.Get());
    });
}

void FUnitAIBossGunman::FinishDestroyBlocker(FUnit* grenade) {
    BlowUp(grenade, mChosenBlocker.Get());
}

void FUnitAIBossGunman::BlowUp(FUnit* grenade, FUnit* blocker) {
    FUnit* owner = Owner();
    FWorld* world = World();
    // The blast is centred on the barricade, so it needs one, while a grenade already gone does
    // not stop it.
    if (!owner || !world || !blocker) return;
    if (FUnit* indicator = world->GetUnitByName(cGrenadeIndicatorName)) world->RemoveUnit(indicator, 0.0f);
    if (grenade) world->RemoveUnit(grenade, 0.0f);

    blocker->SetIdle("Idle_Destroyed", true, true);
    blocker->PlayAnim("Hit", false);
    // Opens the tile and also keeps FindBlocker from choosing the wreck later.
    blocker->SetObstructs(false);

    const math::FPoint2 centre = blocker->TilePosition();
    FUnit* player = FWorld::Player.Get();
    // Covers the barricade's tile and its eight neighbours: around (4, 7) a player on (5, 8) is
    // hurt, one on (6, 7) is not.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const math::FPoint2 tile{centre.x + dx, centre.y + dy};
            if (player && player->TilePosition() == tile)
                player->OnAttacked(owner, cBlastDamage, engine::Vector2(0, 0), 0, false);
            if (dx != 0 || dy != 0)
                world->SpawnEffect("SmallExplosion",
                                   engine::Vector2(static_cast<float>(tile.x), static_cast<float>(tile.y)),
                                   cEffectSortingOrder);
        }
    }
    if (mChosenBlocker.Get() == blocker) mChosenBlocker = nullptr;
    std::erase_if(mBombedCovers,
                  [blocker](const engine::Weak<FUnit>& target) { return !target || target.Get() == blocker; });
}

// The end.

void FUnitAIBossGunman::StartLeave() {
    if (FUnit* owner = Owner()) owner->SetSortingOrder(cLeaveSortingOrder);
    FinishLeave();
}

void FUnitAIBossGunman::FinishLeave() {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!owner || !world) return;
    // Keeps the unit alive until the method ends, since RemoveUnit may let go of the last other
    // reference.
    engine::Ref<FUnit> keep(owner);
    world->ZoomOut();
    world->SpawnEffect("DeathPoofEffect", owner->Position2(), cEffectSortingOrder);
    owner->DoLoot();
    world->RemoveUnit(owner, 0.0f);
    // Ends the lock that the last NextBossStage set.
    world->SetInputEnabled(true);
}

}  // namespace game
