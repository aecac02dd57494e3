/*
 * Drives a boss fight as a chain of animations, messages and delayed calls rather than as one
 * loop. Init lifts the unit out of sight, StartEnter drops it, and the queued remote animations
 * lead to the StartEncounter message, whose task sets mEncounterStarted and so opens the fight.
 * While that flag is set, hits are checked at the end of the frame by CheckHP, which may call
 * NextBossStage; that clears the flag and leads back to StartEncounter or on to StartLeave.
 * Delayed steps hold weak references and look the boss up again, because he may be gone by then.
 */
#include "units/bosses/FUnitAIBossScientist.h"

#include <array>
#include <cmath>
#include <utility>

#include "anim/sprites/FAnimationController.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "engine/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "text/FLoc.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/FWeaponObj.h"
#include "units/actions/FUnitActionWait.h"
#include "units/bosses/FBossSwitches.h"
#include "units/bosses/FUnitAISciencePool.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

/// The animations drawn once per stage.
constexpr std::array<std::string_view, 10> cStagedAnims = {"Throw",        "Walk",   "Remote_Loop",       "Remote_End",
                                                           "Remote_Start", "Enrage", "Throw_WindUp_Loop", "Hit",
                                                           "Throw_WindUp", "Push"};
constexpr std::string_view cForceFieldDef = "BossScientist";
constexpr std::string_view cWeaponTemplateFolder = "Prefabs/Weapons/";

// The three parts are queued behind whatever is playing, so FinishEnter and PlayStageSwitchAnims
// can start a landing or a push first and the remote follows it.
void QueueRemote(FUnit& boss) {
    boss.QueueAnim("Remote_Start", false);
    boss.QueueAnim("Remote_Loop", false);
    boss.QueueAnim("Remote_End", false);
}

// The wait occupies the AI while a one-shot animation plays, so that the next idle action does not
// cut it short. Without a world there is no action ID to give, and nothing is added.
void QueueWait(FUnitAIBase& ai, FUnit& owner, float seconds) {
    if (FWorld* world = owner.World())
        ai.AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), &owner, seconds).Get());
}

}  // namespace

FUnitAIBossScientist::FUnitAIBossScientist(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
    if (owner) {
        mLastHP = owner->HP();
        // Update holds him to this row. It comes from the start data because the object's own
        // height changes when Init lifts it.
        if (owner->StartData()) mSpawnY = static_cast<float>(owner->StartData()->Position.y);
    }
}

void FUnitAIBossScientist::RegisterKinds() {
    FUnitAIRegistry::Register("FUnitAIBossScientist", &FUnitAIRegistry::MakeKind<FUnitAIBossScientist>);
    FUnitAIRegistry::Register("FUnitAISciencePool", &FUnitAIRegistry::MakeKind<FUnitAISciencePool>);
}

FWorld* FUnitAIBossScientist::OwnerWorld() const {
    FUnit* owner = Owner();
    return owner ? owner->World() : nullptr;
}

bool FUnitAIBossScientist::IsSecondForm() const {
    FUnit* owner = Owner();
    return owner && owner->ProtoUnit && owner->ProtoUnit->Name() == cSecondForm;
}

// Tasks and delayed calls.

void FUnitAIBossScientist::AtEndOfFrame(std::function<void(FUnitAIBossScientist&)> action) {
    if (FWorld* world = OwnerWorld())
        engine::StartTask(world, DoAtEndOfFrame(engine::Weak<FUnitAIBossScientist>(this), std::move(action)));
}

// Static, with the weak reference taken by value: a member coroutine would keep a bare this across
// the wait. An action runs only when the world is found, which also proves the owner is there, so
// actions may use Owner() without a test.
engine::Task FUnitAIBossScientist::DoAtEndOfFrame(engine::Weak<FUnitAIBossScientist> self,
                                                  std::function<void(FUnitAIBossScientist&)> action) {
    co_await engine::WaitEndOfFrame{};
    FUnitAIBossScientist* boss = self.Get();
    if (boss && boss->OwnerWorld()) action(*boss);
}

void FUnitAIBossScientist::AfterSeconds(float seconds, std::function<void(FUnitAIBossScientist&)> action) {
    FWorld* world = OwnerWorld();
    if (!world) return;
    // The world's delay is dropped with the world.
    world->DelayExecute(seconds, [self = engine::Weak<FUnitAIBossScientist>(this), action = std::move(action)] {
        FUnitAIBossScientist* boss = self.Get();
        if (boss && boss->OwnerWorld()) action(*boss);
    });
}

// The drop from above.

void FUnitAIBossScientist::Init() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    FWorld* world = OwnerWorld();
    // Returning ahead of the base Init leaves the boss untouched while the room is not the current
    // one: no lift, no delay and no input lock.
    if (!room || !world || room->State() != FRoom::RoomStates::Current) return;
    FUnitAIEnemy::Init();
    mLastHP = owner->HP();
    AfterSeconds(cEnterDelaySeconds, [](FUnitAIBossScientist& boss) { boss.StartEnter(); });
    // The lift comes at the end of this frame, and StartEnter a second later drops him from that
    // height. Just the object is moved; StartEnter relies on his tile staying the same.
    AtEndOfFrame([](FUnitAIBossScientist& boss) {
        if (engine::GameObject* go = boss.Owner()->GO())
            go->SetPosition(go->Position() + engine::Vector3{0, cOffscreenRise, 0});
    });
    // Input stays off through the drop, the landing and the remote; DoStartEncounter gives it back
    // as its last step.
    world->SetInputEnabled(false);
}

void FUnitAIBossScientist::StartEnter() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    engine::GameObject* go = owner ? owner->GO() : nullptr;
    if (!world || !go) return;
    world->SetInputEnabled(false);
    owner->RemoveAnimationLayers();
    // He blocks nothing while in the air; FinishEnter restores this once he has landed.
    owner->SetObstructs(false);
    owner->PlayAnim("Jump_Loop", true);
    // An older tween on the same object would go on writing its position against the drop.
    engine::TweenEngine::KillTweensOf(go);
    const math::FPoint2 tile = owner->TilePosition();
    // The landing point is built from the tile, since the object itself is still lifted; its depth
    // is kept.
    const engine::Vector3 landing{static_cast<float>(tile.x), static_cast<float>(tile.y), go->Position().z};
    engine::TweenEngine::To(go, "Position", landing, cDropSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self = engine::Weak<FUnitAIBossScientist>(this)] {
            if (FUnitAIBossScientist* boss = self.Get()) boss->FinishEnter();
        });
}

void FUnitAIBossScientist::FinishEnter() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world) return;
    world->ZoomInToPosition(owner->Position(), nullptr);
    owner->SetObstructs(true);
    owner->PlayAnim("Jump_Land", false);
    owner->QueueAnim("Taunt", false);
    QueueRemote(*owner);
}

// The fight's start, after the remote.

void FUnitAIBossScientist::StartEncounter() {
    FWorld* world = OwnerWorld();
    if (!world) return;
    // Stopping the earlier task first means a repeated message leaves one start running, not two
    // that would each open the fight.
    mStartEncounterRoutine.Stop();
    mStartEncounterRoutine = engine::StartTask(world, DoStartEncounter(engine::Weak<FUnitAIBossScientist>(this)));
}

// Takes two seconds in two steps: switches and force field at once, the zoom out and boss bar
// after one second, input and the fight itself after two. The boss and world are fetched again
// after each wait, since the pointers from before it may no longer hold.
engine::Task FUnitAIBossScientist::DoStartEncounter(engine::Weak<FUnitAIBossScientist> self) {
    FUnitAIBossScientist* boss = self.Get();
    FUnit* owner = boss ? boss->Owner() : nullptr;
    FWorld* world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    // Stage 0 is fought without the field. Later starts put it on again, because LoseForceField
    // strips it at the end of stage 1.
    if (boss->mBossStage > 0) {
        world->SpawnEffect("ForcefieldHit", owner, {0, 0}, cEffectSortingOrder);
        owner->AddAnimationLayer(cForceFieldDef, "ForceField_Back", false, {0, 0}, 1, true);
        owner->AddAnimationLayer(cForceFieldDef, "ForceField_Front", true, {0, 0}, 1, true);
        owner->QueueAnim("Enrage", true);
    }
    FBossSwitches::ActivateAll(*owner);
    // Undoes the SetObstructs(false) that PlayStageSwitchAnims applies before pushing the player
    // away.
    if (FUnit* player = FWorld::Player.Get()) player->SetObstructs(true);
    co_await engine::WaitSeconds{cEncounterStepSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->ZoomOut();
    world->BeginBossEncounter(boss->Owner());
    co_await engine::WaitSeconds{cEncounterStepSeconds};

    boss = self.Get();
    world = boss ? boss->OwnerWorld() : nullptr;
    if (!world) co_return;
    world->SetInputEnabled(true);
    boss->mEncounterStarted = true;
    // A timed throw may follow at once.
    boss->mTimeSinceLastThrow = boss->mTimeBetweenThrows;
}

// Each step.

void FUnitAIBossScientist::Update(float deltaTime) {
    FUnitAIEnemy::Update(deltaTime);
    // The row is not enforced before the fight opens, or the drop from above would be cancelled at
    // each step. The throw timer stands still for the same time.
    if (!mEncounterStarted) return;
    FUnit* owner = Owner();
    engine::GameObject* go = owner ? owner->GO() : nullptr;
    if (!go) return;
    const engine::Vector3 at = go->Position();
    if (std::abs(at.y - mSpawnY) > cRowTolerance) go->SetPosition({at.x, mSpawnY, at.z});
    mTimeSinceLastThrow += deltaTime;
}

// A due throw needs the player on screen and in sight. If he is not, the timer is left as it is,
// so the throw stays due and is tried again at the next idle action while the boss strolls.
void FUnitAIBossScientist::AddIdleAction(float /*deltaTime*/) {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!mEncounterStarted || !owner) return;
    const bool throwDue = mBossStage >= 2 && mTimeSinceLastThrow >= mTimeBetweenThrows;
    if (throwDue && player && owner->IsOnScreen() && owner->CanSee(player, true)) {
        mTimeSinceLastThrow = 0;
        ThrowVial();
        return;
    }
    const auto& data = owner->StartData();
    if (!data) return;
    const math::FPoint2 start = data->Position;
    // The stroll is measured from his starting column, not from where he stands, so repeated
    // strolls cannot carry him away along the row.
    const math::FPoint2 stroll{start.x + math::FRandom::Generic().RangeInt(cStrollLeft, cStrollRight), start.y};
    DoMoveToPoint(stroll, 0, true, false, false, "Walk", -1, {}, nullptr, nullptr);
}

// Appends "0" and the stage to the staged names, so "Throw" in stage 2 becomes "Throw02". The
// stage never passes cBeatenStage, which is 3, so one digit is enough. Other names pass unchanged.
std::string FUnitAIBossScientist::GetAnimName(std::string_view anim) const {
    for (std::string_view staged : cStagedAnims)
        if (anim == staged) return std::string(anim) + "0" + std::to_string(mBossStage);
    return std::string(anim);
}

// Messages.

bool FUnitAIBossScientist::ProcessMessage(FUnitMessage& m) {
    if (m.Message == "Attacked") {
        // Outside the fight (the drop, the stage changes, leaving) he takes no damage.
        if (!mEncounterStarted) return true;
        // Each hit in stages 0 and 1 starts the countdown afresh, so quick blows keep putting the
        // counter throw off until they pause.
        if (mBossStage <= 1) RestartCounterThrow();
        FWorld* world = OwnerWorld();
        FUnit* attacker = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
        bool refused = false;
        // The stage test matches the field: in stage 0 he wears none, and ranged shots are let
        // through. An attacker that cannot be found is not deflected either.
        if (attacker && mBossStage > 0 && attacker->Weapon && attacker->Weapon->Type == "Ranged") {
            DoTaunt();
            DeflectProjectile(*attacker->Weapon);
            // The count is raised before the test, so four deflected shots pass silently and the
            // fifth shows the hint and starts the count again.
            if (++mNumHitsWithBram > cDeflectsBeforeHint) {
                world->TryShowDialogue("", "SwitchToGarrick", nullptr);
                mNumHitsWithBram = 0;
            }
            refused = true;
        }
        // The return value below still decides whether the hit is refused, so his health is
        // compared at the end of the frame, when the outcome is known.
        AtEndOfFrame([](FUnitAIBossScientist& boss) { boss.CheckHP(); });
        return refused;
    }
    if (m.Message == "SpawnVial") {
        AtEndOfFrame([](FUnitAIBossScientist& boss) { boss.SpawnVial(); });
        return true;
    }
    if (m.Message == "StartEncounter") {
        StartEncounter();
        return true;
    }
    if (m.Message == "JumpOffscreen") {
        JumpOffscreen();
        return true;
    }
    if (m.Message == "DeathComplete") {
        FinishLeave();
        return false;
    }
    return FUnitAIEnemy::ProcessMessage(m);
}

// Throwing.

void FUnitAIBossScientist::ThrowVial() {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!owner || !player) return;
    // The target is fixed at the wind-up, while the vial is spawned later by the "SpawnVial"
    // message. A player who keeps moving can therefore leave the tile before it lands.
    mTargetPoint = player->TilePosition();
    StopActions();
    owner->PlayAnim("Throw_WindUp", false);
    owner->QueueAnim("Throw_WindUp_Loop", false);
    owner->QueueAnim("Throw", false);
    QueueWait(*this, *owner, cThrowWaitSeconds);
}

void FUnitAIBossScientist::DoTaunt() {
    FUnit* owner = Owner();
    if (!owner) return;
    StopActions();
    owner->PlayAnim("Taunt", false);
    QueueWait(*this, *owner, cTauntSeconds);
}

// Spawns the vial on his own tile and sends it to mTargetPoint; its arrival calls
// SpawnSciencePool. The callback holds the boss weakly because the vial may still be flying when
// he is gone, and then nothing follows the landing.
void FUnitAIBossScientist::SpawnVial() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world) return;
    int vialID = -1;
    if (world->SpawnUnitAtPosition("ScienceVial", owner->TilePosition(), vialID, false) !=
        FRoom::SpawnUnitResult::Success)
        return;
    FUnit* vial = world->GetUnitByID(vialID);
    FUnitAIBase* vialAI = vial ? vial->AI() : nullptr;
    if (!vialAI) return;
    vialAI->DoMoveToPoint(
        mTargetPoint, 0, false, false, false, {}, -1, {},
        [self = engine::Weak<FUnitAIBossScientist>(this)](FUnit& landed) {
            FUnitAIBossScientist* boss = self.Get();
            if (boss && boss->OwnerWorld()) boss->SpawnSciencePool(landed);
        },
        nullptr);
}

void FUnitAIBossScientist::SpawnSciencePool(FUnit& vial) {
    FWorld* world = vial.World();
    if (!world) return;
    const math::FPoint2 at = vial.TilePosition();
    FUnit* player = FWorld::Player.Get();
    // The direct hit depends on the tile where the player stands at the moment of landing, not on
    // where he was aimed at.
    if (player && player->TilePosition() == at) player->OnAttacked(&vial, 1, {0, -1}, 1, true);
    vial.PlayAnim("Impact", true);
    // Read after PlayAnim, so that it is the length of "Impact" and not of the flight animation.
    const float impactSeconds = vial.GetCurrentAnimLength();
    // The vial has done its work once its impact has played.
    world->RemoveUnit(&vial, impactSeconds);
    // Draws of 0, 1 and 2 leave no pool, and the vial is marked as not alive at once; its removal
    // is already scheduled above.
    if (math::FRandom::Generic().RangeInt(0, cMaxPoolDraw) < cNoPoolDraws) {
        vial.SetAlive(false);
        return;
    }
    // An impact of one second puts the pool down after 0.8 seconds, so it appears while the vial
    // is still playing and there is no gap between them.
    AfterSeconds(cPoolAfterImpact * impactSeconds,
                 [at](FUnitAIBossScientist& boss) { boss.SpawnSciencePoolImmediate(at); });
}

void FUnitAIBossScientist::SpawnSciencePoolImmediate(math::FPoint2 pos) {
    FWorld* world = OwnerWorld();
    if (!world) return;
    int poolID = -1;
    world->SpawnUnitAtPosition("SciencePool", pos, poolID, false);
    // The lifetime is read when the pool appears: 1 second at first, 3.5 once stage 1 has ended.
    // Pools already lying there keep the time they were given.
    if (FUnit* pool = world->GetUnitByID(poolID)) world->RemoveUnit(pool, mPoolDeathTime);
}

void FUnitAIBossScientist::DeflectProjectile(const FProtoWeapon& weapon) {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world) return;
    world->SpawnEffect("ForcefieldHit", owner, {0, 0}, cEffectSortingOrder);
    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(std::string(cWeaponTemplateFolder) + weapon.PrefabName);
    if (!prefab) return;
    engine::Ref<engine::GameObject> go = prefab->Instantiate();
    // A prefab without the weapon component gets one added, since the shot needs it to carry its
    // owner and movement.
    FWeaponObj* shot = go ? go->GetComponent<FWeaponObj>() : nullptr;
    if (!shot && go) shot = go->AddComponent<FWeaponObj>();
    if (!shot) return;
    shot->Owner = owner;
    shot->ProtoWeapon = &weapon;
    go->SetPosition(owner->Position());
    math::FRandom& random = math::FRandom::Generic();
    const float side = random.RandBool() ? 1.0f : -1.0f;
    const float lift = random.RangeFloat(0, cDeflectLift);
    // The sideways part is 1 or -1, so the vector is never zero and can be normalised. With a lift
    // of at most 0.3 the shot leaves no steeper than about 17 degrees, and normalising keeps its
    // speed at weapon.Speed whatever the lift.
    const engine::Vector2 dir = glm::normalize(engine::Vector2{side, lift});
    shot->MoveVector = dir * static_cast<float>(weapon.Speed);
    go->SetRotation(glm::angleAxis(std::atan2(dir.y, dir.x), engine::Vector3{0, 0, 1}));
}

void FUnitAIBossScientist::RestartCounterThrow() {
    StopCounterThrow();
    FWorld* world = OwnerWorld();
    if (!world) return;
    const float delay = mBossStage == 0 ? cCounterThrowSeconds : cLaterCounterThrowSeconds;
    mThrowVialRoutine = engine::StartTask(world, DoThrowVial(engine::Weak<FUnitAIBossScientist>(this), delay));
}

// NextBossStage needs this as well as the restart: a pending throw would call StopActions and play
// its wind-up over the stage change.
void FUnitAIBossScientist::StopCounterThrow() {
    mThrowVialRoutine.Stop();
    mThrowVialRoutine = {};
}

engine::Task FUnitAIBossScientist::DoThrowVial(engine::Weak<FUnitAIBossScientist> self, float delay) {
    co_await engine::WaitSeconds{delay};
    FUnitAIBossScientist* boss = self.Get();
    if (!boss || !boss->OwnerWorld()) co_return;
    boss->ThrowVial();
    boss->mThrowVialRoutine = {};
}

// Hits and stages.

void FUnitAIBossScientist::CheckHP() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world) return;
    const int hp = owner->HP();
    // Unchanged health means that the hit was refused, as for a deflected shot, so he shows the
    // text and does not flinch.
    if (hp == mLastHP) {
        world->SpawnFlyOffText(text::FLoc::GetString("Deflect"), owner->Position(), {0, cTextOffsetY});
    } else {
        if (IWorldPage* page = FWorld::WorldPage(); page && owner->ProtoUnit) {
            // Both numbers are lowered by one because he is beaten at 1 health, not 0: at 6 health
            // the bar reads 5, and at 1 it reads empty.
            page->SetBossHealth(hp - 1, owner->ProtoUnit->Health() - 1);
            page->FlashBossHealth();
        }
        mLastHP = hp;
        owner->PlayAnim("Hit", false);
    }
    if (hp > cStageOneHP) return;
    // One check ends one stage, however deep the blow. Falling from 12 to 5 ends stage 0, and
    // although 5 is already below the next limit, stage 1 ends at the first check after the fight
    // resumes.
    const bool advance =
        mBossStage == 0 || (mBossStage == 1 && hp <= cStageTwoHP) || (mBossStage == 2 && hp <= cBeatenHP);
    // A second hit of the same frame finds the fight already stopped for the stage change: one stage at a time.
    if (advance && mEncounterStarted) NextBossStage();
}

// The caller must have made sure of the owner and world, as NextBossStage does; neither is tested
// here.
void FUnitAIBossScientist::LoseForceField() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    world->SpawnEffect("PoofEffect", owner->Position2(), cEffectSortingOrder);
    world->SpawnEffect("ForcefieldHit", owner, {0, 0}, cEffectSortingOrder);
    owner->RemoveAnimationLayers();
}

void FUnitAIBossScientist::NextBossStage() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world || mBossStage >= cBeatenStage) return;
    world->SetInputEnabled(false);
    mEncounterStarted = false;
    StopActions();
    StopCounterThrow();
    // A start of the fight still under way belongs to the stage that is ending.
    mStartEncounterRoutine.Stop();
    world->ZoomInToPosition(owner->Position(), nullptr);
    // The branches below go by the stage that ends, while mBossStage already holds the new one, so
    // staged animations played from here on are those of the new stage.
    const int leaving = mBossStage++;
    if (leaving == 0) {
        PlayStageSwitchAnims(true);
    } else if (leaving == 1) {
        LoseForceField();
        mPoolDeathTime = cLaterStageSeconds;
        mTimeBetweenThrows = cLaterStageSeconds;
        PlayStageSwitchAnims(false);
    } else {
        LoseForceField();
        owner->PlayAnim("BeatUp", true);
        // The bar is closed now, but input stays off and the unit stays until FinishLeave, which
        // follows the leaving animations.
        world->EndBossEncounter(true);
        AfterSeconds(cLeaveDelaySeconds, [](FUnitAIBossScientist& boss) { boss.StartLeave(); });
    }
}

void FUnitAIBossScientist::PlayStageSwitchAnims(bool forceButtonPress) {
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!owner) return;
    // True for a player in the boss's row, in the row just below it, or higher up. He stops
    // obstructing for the push, and DoStartEncounter turns that back on.
    if (player && player->TilePosition().y >= owner->TilePosition().y - 1) {
        owner->PlayAnim("Push", false);
        player->SetObstructs(false);
        AfterSeconds(cPushDelaySeconds, [](FUnitAIBossScientist& boss) {
            FUnit* pushed = FWorld::Player.Get();
            FRoom* room = boss.Owner()->Room();
            if (!pushed || !room) return;
            // Down to the row above the room's bottom wall.
            pushed->Push({0, -1}, pushed->TilePosition().y - room->Y() - 1, true, false, true);
        });
    }
    // With the switches still on there is nothing for the remote to do, and the fight starts
    // directly. The first stage change forces the remote even then.
    if (FBossSwitches::AllOn(*owner) && !forceButtonPress)
        StartEncounter();
    else
        QueueRemote(*owner);
}

// Leaving.

void FUnitAIBossScientist::StartLeave() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->SetSortingOrder(cLeaveSortingOrder);
    owner->PlayAnim("HeadShake", false);
    if (IsSecondForm()) {
        // He falls at once; the head shake is the first form's, before his jump.
        owner->PlayAnim("Death", false);
    } else {
        owner->QueueAnim("Jump_Start", false);
        owner->QueueAnim("Jump_Loop", true);
    }
}

void FUnitAIBossScientist::JumpOffscreen() {
    FUnit* owner = Owner();
    engine::GameObject* go = owner ? owner->GO() : nullptr;
    // Once FinishLeave has run, a late message must not start another jump.
    if (!go || mLeft) return;
    engine::TweenEngine::To(go, "Position", go->Position() + engine::Vector3{0, cOffscreenRise, 0}, cJumpAwaySeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self = engine::Weak<FUnitAIBossScientist>(this)] {
            if (FUnitAIBossScientist* boss = self.Get()) boss->FinishLeave();
        });
    HideShadow();
}

// The shadow is taken off the boss because, as part of his object, it would rise with him. It
// sinks and shrinks over the same half second as the jump, then destroys itself.
void FUnitAIBossScientist::HideShadow() {
    FUnit* owner = Owner();
    FRoom* room = owner->Room();
    engine::GameObject* shadow = owner->GO()->Find("Shadow");
    if (!shadow || !room) return;
    // The shadow stays on the ground, under the room, so that it goes with the room if the world goes first.
    shadow->SetParent(&room->Go(), true);
    engine::TweenEngine::To(shadow, "Position", shadow->Position() - engine::Vector3{0, cShadowDrop, 0},
                            cJumpAwaySeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->SetEase(engine::Ease::CircIn);
    engine::TweenEngine::To(shadow, "LocalScale", engine::Vector3{0, 0, 0}, cJumpAwaySeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->SetEase(engine::Ease::CircIn)
        ->OnComplete([gone = engine::Weak<engine::GameObject>(shadow)] {
            if (engine::GameObject* go = gone.Get()) go->Destroy();
        });
}

// Reached from the end of the jump or from "DeathComplete"; mLeft lets one of them through, so the
// loot drops once. DoLoot comes before RemoveUnit because it is called on the unit being removed.
void FUnitAIBossScientist::FinishLeave() {
    FUnit* owner = Owner();
    FWorld* world = OwnerWorld();
    if (!world || mLeft) return;
    mLeft = true;
    if (IsSecondForm()) world->SpawnEffect("DeathPoofEffect", owner->Position2(), cEffectSortingOrder);
    world->ZoomOut();
    owner->DoLoot();
    world->RemoveUnit(owner, 0);
    world->SetInputEnabled(true);
}

}  // namespace game
