// The ending of the watch-house fight: the airship comes down, the last constable swats the player away, climbs
// the rope, and the bear drags him off.

#include <optional>

#include "anim/audio/FSoundManager.h"
#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cHelicopterDef = "BossGuardHelicopter";
constexpr std::string_view cRopeDef = "BossGuardRope";
constexpr int cHelicopterSortingOrder = 200;
constexpr int cRopeSortingOrder = -10;
constexpr float cHelicopterStartHeight = 7.0f;
// The airship sinks from 7 to 4 above the centre, a drop of 3. The climb ends at height 3, just
// below it.
constexpr float cHelicopterHoverHeight = 4.0f;
constexpr float cMusicFadeSeconds = 0.5f;
constexpr float cEmoteOffsetX = -0.5f;
constexpr float cEmoteOffsetY = 0.5f;
constexpr int cPlayerPushTiles = 8;
constexpr float cClimbHeight = 3.0f;
constexpr float cClimbSeconds = 2.0f;
constexpr float cShadowShrinkSeconds = 1.0f;
// Tile offset from the brain: the bear enters from the left, which is why it faces right and grabs
// from half a unit to the left.
constexpr math::FPoint2 cBearStart{-6, 2};
constexpr float cBearGrabOffsetX = -0.5f;
constexpr float cBearHopSeconds = 0.5f;
constexpr float cBearCarryX = 3.0f;
constexpr math::FPoint2 cBearExit{8, 0};
constexpr float cBearDragSpeed = 2.0f;
constexpr float cRopeBackSeconds = 0.5f;
constexpr float cFlyAwayHeight = 2.0f;
constexpr float cFlyAwaySeconds = 0.5f;

// Raises only y, so everything hung from the centre stays in line with it.
engine::Vector3 Above(engine::Vector3 at, float height) {
    return {at.x, at.y + height, at.z};
}

// A missing object is skipped without an error. Steps that depend on the object test for it
// themselves before calling.
void TweenTo(engine::GameObject* go, engine::Vector3 to, float seconds, engine::Ease ease) {
    if (go) engine::TweenEngine::To(go, "Position", to, seconds)->SetEase(ease);
}

engine::GameObject* ShadowOf(const FUnit* unit) {
    return unit && unit->GO() ? unit->GO()->Find("Shadow") : nullptr;
}

}  // namespace

void FUnitAIBossGuardBrain::StartLeave() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // The running test keeps a second call from starting another ending beside the first. Starting
    // the task on the world ties the cutscene to it.
    if (world && !mLeaveTask.IsRunning()) mLeaveTask = engine::StartTask(world, DoLeave());
}

/// What the ending holds from one step to the next. Each step returns false when something it needs is gone, and
/// the fight is then won at once.
struct FUnitAIBossGuardBrain::LeaveScene {
    explicit LeaveScene(FUnitAIBossGuardBrain& director) : brain(director) {}

    // A plain reference is enough because DoLeave holds a strong one to the brain for as long as
    // the scene exists.
    FUnitAIBossGuardBrain& brain;
    engine::Ref<FUnit> owner;
    FWorld* world = nullptr;
    /// The constable who is carried off: the first still in the fight when the ending starts.
    engine::Ref<FUnit> guard;
    // The brain's position, taken once in the first step. The heights and the carry distance are
    // measured from it.
    engine::Vector3 centre{0.0f};
    engine::Ref<FAnimationController> helicopter;
    engine::Ref<FAnimationController> rope;
    engine::Ref<FUnit> bear;

    bool AirshipComesDown();
    bool RopeDrops();
    bool GuardIsSurprised();
    bool GuardSwings();
    bool PlayerIsSwatted();
    bool GuardWalksToRope();
    bool GuardClimbs();
    bool BearBoundsIn();
    bool BearGrabsGuard();
    bool BearDragsGuardOff();
    bool AirshipFliesOff();
};

// Runs the steps in table order with a fixed wait after each. The waits add up to 10.1 seconds,
// then the win is declared, and FinishLeave follows 1 second later.
engine::Task FUnitAIBossGuardBrain::DoLeave() {
    // FinishLeave takes the owner out of the world while this coroutine is still running, so the
    // brain needs a reference of its own here.
    engine::Ref<FUnitAIBossGuardBrain> self(this);
    struct Step {
        bool (LeaveScene::*run)();
        float wait;
    };
    // Steps start by the clock and not when a move ends. The rope falls for 1 second, for example,
    // though the next step starts after 0.5; it has landed well before the climb, which begins 3.6
    // seconds after the drop. Changing a wait means checking the tweens that overlap it.
    static constexpr Step cSteps[] = {
        {&LeaveScene::AirshipComesDown, 1.0f},
        {&LeaveScene::RopeDrops, 0.5f},
        {&LeaveScene::GuardIsSurprised, 0.5f},
        {&LeaveScene::GuardSwings, 0.1f},
        {&LeaveScene::PlayerIsSwatted, 0.5f},
        {&LeaveScene::GuardWalksToRope, 2.0f},
        {&LeaveScene::GuardClimbs, 2.0f},
        {&LeaveScene::BearBoundsIn, cBearHopSeconds},
        {&LeaveScene::BearGrabsGuard, cBearHopSeconds},
        {&LeaveScene::BearDragsGuardOff, cRopeBackSeconds},
        {&LeaveScene::AirshipFliesOff, 2.0f},
    };
    LeaveScene scene(*this);
    for (const Step& step : cSteps) {
        if (!(scene.*step.run)()) {
            // The guard may be null here, as when the first step finds none; RemoveGuard accepts
            // that.
            SkipToWin(scene.guard.Get());
            co_return;
        }
        co_await engine::WaitSeconds{step.wait};
    }

    // The fight is won.
    FWorld* world = scene.owner->World();
    if (!world) co_return;
    world->EndBossEncounter(true);
    RemoveGuard(scene.guard.Get());
    co_await engine::WaitSeconds{1.0f};
    FinishLeave();
}

bool FUnitAIBossGuardBrain::LeaveScene::AirshipComesDown() {
    owner = brain.Owner();
    world = owner ? owner->World() : nullptr;
    if (!world) return false;
    const std::vector<FUnitAIBossGuard*> guards = brain.Guards();
    // The squad list is sorted by Index, so this is the surviving guard with the lowest one.
    guard = guards.empty() ? nullptr : guards.front()->Owner();
    // Input is taken and recorded before the first check that can fail after it, so FinishLeave
    // can give it back however the ending goes.
    world->SetInputEnabled(false);
    brain.mInputWorld = world;
    centre = owner->Position();

    helicopter =
        guard ? world->SpawnDiscreteAnimation(std::string(cHelicopterDef), cHelicopterSortingOrder, "Play") : nullptr;
    if (!helicopter || !helicopter->GO()) return false;
    if (IWorldPage* page = FWorld::WorldPage()) page->ShowBossHealth(false);
    // Being in this list does two things: Update advances the animation, and DropCutsceneProps
    // destroys the object at the end.
    brain.mAnimsToUpdate.push_back(helicopter);
    helicopter->GO()->SetPosition(Above(centre, cHelicopterStartHeight));
    TweenTo(helicopter->GO(), Above(centre, cHelicopterHoverHeight), 1.0f, engine::Ease::CircOut);
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->FadeOutMusic(cMusicFadeSeconds);
    owner->PlaySoundSet("ForestBossHelicopter");
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::RopeDrops() {
    rope = world->SpawnDiscreteAnimation(std::string(cRopeDef), cRopeSortingOrder, "Drop");
    if (!rope || !rope->GO() || !helicopter->GO()) return false;
    brain.mAnimsToUpdate.push_back(rope);
    rope->EndCurrentLoop();
    // The rope starts at the airship, which has finished its 1 second descent by now, and falls
    // from there to the centre.
    rope->GO()->SetPosition(helicopter->GO()->Position());
    TweenTo(rope->GO(), centre, 1.0f, engine::Ease::BounceOut);
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::GuardIsSurprised() {
    // The reference keeps the guard's unit alive, yet its game object can still be gone, so steps
    // that use the object test for it again.
    if (!guard->GO()) return false;
    guard->ShowEmote("Surprise", false, cEmoteOffsetX, cEmoteOffsetY);
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::GuardSwings() {
    // He turns before the swing, so the attack animation points at the player. The push follows
    // 0.1 seconds later in the next step.
    if (FUnit* player = FWorld::Player.Get()) guard->FacePosition(player->TilePosition());
    guard->PlayAnim("Attack", false, std::nullopt, false);
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::PlayerIsSwatted() {
    // The push goes the way the player's back points, wherever the guard stands. A missing player
    // does not stop the ending.
    if (FUnit* player = FWorld::Player.Get()) player->Push(player->Back(), cPlayerPushTiles, true, false, true);
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::GuardWalksToRope() {
    guard->SetObstructs(false);
    if (FUnitAIBase* ai = guard->AI())
        ai->DoMoveToPoint(
            owner->TilePosition(), 0, false, false, false, "Walk", -1, {},
            [](FUnit& unit) { unit.SetFacing(AnimFacing::DOWN); }, nullptr);
    return true;
}

// He climbs, and his shadow stays behind on the ground, shrinking.
bool FUnitAIBossGuardBrain::LeaveScene::GuardClimbs() {
    if (!guard->GO() || !rope->GO()) return false;
    // Rope and guard get the same target, time and easing, so they rise together.
    TweenTo(rope->GO(), Above(centre, cClimbHeight), cClimbSeconds, engine::TweenEngine::DefaultEase());
    TweenTo(guard->GO(), Above(centre, cClimbHeight), cClimbSeconds, engine::TweenEngine::DefaultEase());
    if (engine::GameObject* shadow = ShadowOf(guard.Get())) {
        // The shadow is a child of the guard and would rise with him, so it is moved up to his
        // parent first.
        shadow->SetParent(guard->GO()->Parent(), true);
        // RemoveGuard needs this to hand the shadow back to its unit.
        brain.mLeftShadow = shadow;
        engine::TweenEngine::To(shadow, "LocalScale", engine::Vector3{0, 0, 0}, cShadowShrinkSeconds)
            ->OnComplete([weakShadow = engine::Weak<engine::GameObject>(shadow)] {
                // The shadow is held weakly because it may be destroyed before the second of
                // shrinking is over.
                if (engine::GameObject* gone = weakShadow.Get()) gone->SetActive(false);
            });
    }
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::BearBoundsIn() {
    // The world is read again here, as several seconds have passed since the first step fetched
    // it.
    world = owner->World();
    int bearID = -1;
    const bool spawned = world && world->SpawnUnitAtPosition("Bear", owner->TilePosition() + cBearStart, bearID,
                                                             true) == FRoom::SpawnUnitResult::Success;
    // Both the result and the ID must be good before the lookup, because bearID keeps its -1 when
    // nothing is written to it.
    bear = spawned && bearID >= 0 ? world->GetUnitByID(bearID) : nullptr;
    if (!bear || !bear->GO() || !guard->GO()) return false;
    // Lets DropCutsceneProps remove the bear even if one of the remaining steps fails.
    brain.mBear = bear.Get();
    bear->SetObstructs(false);
    // The bear is in the air from here on; its shadow returns when it lands and starts to drag.
    if (engine::GameObject* shadow = ShadowOf(bear.Get())) shadow->SetActive(false);
    bear->SetFacing(AnimFacing::RIGHT);
    bear->PlayAnim("Jump", true);
    // The guard hangs at the top of the climb, so the hop goes up to him as well as across.
    const engine::Vector3 grab = guard->GO()->Position();
    TweenTo(bear->GO(), {grab.x + cBearGrabOffsetX, grab.y, grab.z}, cBearHopSeconds,
            engine::TweenEngine::DefaultEase());
    return true;
}

// It grabs the constable and carries him over the arena.
bool FUnitAIBossGuardBrain::LeaveScene::BearGrabsGuard() {
    if (!bear->GO() || !guard->GO()) return false;
    guard->PlayAnim("Hit", true, std::nullopt, false);
    // As a child of the bear the guard follows its tween and needs none of his own.
    guard->GO()->SetParent(bear->GO(), true);
    // The target has the centre's own height, so this hop brings both back down to the ground, 3
    // units to the right.
    TweenTo(bear->GO(), {centre.x + cBearCarryX, centre.y, centre.z}, cBearHopSeconds,
            engine::TweenEngine::DefaultEase());
    return true;
}

// It drags him off, and the rope goes back up.
bool FUnitAIBossGuardBrain::LeaveScene::BearDragsGuardOff() {
    if (!bear->GO() || !rope->GO() || !helicopter->GO()) return false;
    if (engine::GameObject* shadow = ShadowOf(bear.Get())) shadow->SetActive(true);
    // Hidden but not removed: the guard stays in the world until the win is declared, when
    // RemoveGuard takes him out.
    guard->Hide();
    bear->PlayAnim("Drag", true);
    // The bear has 3.5 seconds to walk before FinishLeave removes it: this step's 0.5, the next
    // step's 2 and the final 1.
    if (FUnitAIBase* ai = bear->AI())
        ai->DoMoveToPoint(owner->TilePosition() + cBearExit, 0, false, false, false, "Drag", cBearDragSpeed, {},
                          nullptr, nullptr);
    TweenTo(rope->GO(), helicopter->GO()->Position(), cRopeBackSeconds, engine::Ease::BackIn);
    return true;
}

bool FUnitAIBossGuardBrain::LeaveScene::AirshipFliesOff() {
    if (!rope->GO() || !helicopter->GO()) return false;
    // The rope has been pulled up to the airship by now, so one shared target, 2 above the hover
    // height, keeps them together.
    const engine::Vector3 away = Above(helicopter->GO()->Position(), cFlyAwayHeight);
    TweenTo(rope->GO(), away, cFlyAwaySeconds, engine::Ease::CircIn);
    TweenTo(helicopter->GO(), away, cFlyAwaySeconds, engine::Ease::CircIn);
    return true;
}

// Does at once what the end of DoLeave does with a pause. The boss bar is hidden here too, because
// the first step can fail before it gets that far.
void FUnitAIBossGuardBrain::SkipToWin(FUnit* guard) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    if (IWorldPage* page = FWorld::WorldPage()) page->ShowBossHealth(false);
    world->EndBossEncounter(true);
    RemoveGuard(guard);
    FinishLeave();
}

void FUnitAIBossGuardBrain::RemoveGuard(FUnit* guard) {
    FWorld* world = guard ? guard->World() : nullptr;
    if (!world) return;
    // The shadow left on the ground goes back to its object, which the pool hands out again.
    if (engine::GameObject* shadow = mLeftShadow.Get(); shadow && guard->GO()) {
        // The shrinking tween must stop first, or it would go on writing the scale that is reset
        // below.
        engine::TweenEngine::KillTweensOf(shadow);
        shadow->SetParent(guard->GO());
        shadow->SetLocalPosition({0, 0, 0});
        // Undoes the shrink to zero; without this a reused unit would have a shadow of no size.
        shadow->SetLocalScale({1, 1, 1});
    }
    mLeftShadow = nullptr;
    world->RemoveUnit(guard, 0);
}

void FUnitAIBossGuardBrain::FinishLeave() {
    // Makes the loot and the removal happen once, however often this is called.
    if (mFinished) return;
    mFinished = true;
    DropCutsceneProps();
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // Comes before the owner and world test, so the player gets control back even when there is
    // nothing left to loot or remove.
    ReturnInput();
    if (world) world->SetInputEnabled(true);
    if (!owner || !world) return;
    owner->MarkDying();
    owner->DoLoot();
    // Removal comes last, since marking and looting still need the owner in its world.
    world->RemoveUnit(owner, 0);
}

void FUnitAIBossGuardBrain::DropCutsceneProps() {
    for (const auto& anim : mAnimsToUpdate)
        if (engine::GameObject* go = anim->GO()) go->Destroy();
    // Emptying the list and clearing mBear make a second call harmless, as when ReleaseStuff runs
    // after FinishLeave.
    mAnimsToUpdate.clear();
    FUnit* bear = mBear.Get();
    if (FWorld* world = bear ? bear->World() : nullptr) world->RemoveUnit(bear, 0);
    mBear = nullptr;
}

}  // namespace game
