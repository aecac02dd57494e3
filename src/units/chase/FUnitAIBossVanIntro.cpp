/*
 * Plays the wagon's opening scene as one coroutine that Init starts on the world. The wagon's
 * picture waits off to the left, drives in after a first dialogue and freezes for a second one;
 * then the player mounts and rides off with the wagon behind, and LeaveScene changes the world.
 * Each wait is followed by a StillPlaying check, since the world, the wagon or the player may be
 * gone by then. Input is switched off at the start and stays off, because the scene ends by
 * leaving the world.
 */
#include "units/chase/FUnitAIBossVanIntro.h"

#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "core/FLog.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "units/FPassage.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/chase/FUnitAIBossVan.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cVisName = "Vis";
constexpr engine::Vector2 cSurpriseOffset{-0.5f, 0.5f};

}  // namespace

void FUnitAIBossVanIntro::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossVanIntro", &FUnitAIRegistry::MakeKind<FUnitAIBossVanIntro>);
}

void FUnitAIBossVanIntro::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    if (FWorld* world = owner ? owner->World() : nullptr) engine::StartTask(world, DoAnimation());
}

std::string FUnitAIBossVanIntro::GetAnimName(std::string_view name) const {
    return FUnitAIBossVan::StagedAnimName(name, AnimIndex);
}

bool FUnitAIBossVanIntro::StillPlaying(const engine::Weak<FWorld>& world) const {
    // A live world is not enough: it must still be the application's current one, or the scene
    // would go on acting in a world already replaced.
    return world && FApp::World.Get() == world.Get() && Owner() && FWorld::Player;
}

void FUnitAIBossVanIntro::SetAnimSpeed(float speed) const {
    FUnit* owner = Owner();
    FAnimationController* controller = owner ? owner->AnimController() : nullptr;
    if (FAnimator* animator = controller ? controller->Animator() : nullptr) animator->SetAnimSpeed(speed);
}

engine::Task FUnitAIBossVanIntro::WaitForDialogue(engine::Weak<FWorld> world) {
    engine::Ref<FUnit> van(Owner());
    if (!van || !world) co_return;
    world->TryShowDialogue(van.Get());
    // Looks once a frame until the dialogue has left the screen. When none was shown the loop ends
    // at once, and the world is unpaused all the same.
    while (StillPlaying(world) && FWorld::WorldPage() && FWorld::WorldPage()->DialogueOnScreen())
        co_await engine::NextFrame();
    if (StillPlaying(world)) world->UnPause();
}

engine::Task FUnitAIBossVanIntro::DoAnimation() {
    engine::Ref<FUnit> van(Owner());
    // The wagon and the player are held strongly across the waits, but the world only weakly, so a
    // suspended scene does not keep it alive.
    engine::Weak<FWorld> world(van ? van->World() : nullptr);
    if (!StillPlaying(world)) co_return;
    engine::Ref<FUnit> player(FWorld::Player.Get());

    world->PlayPlayerAs(std::string(cOnFootCharacter), true);
    player->EnableInput(false);
    world->SetInputEnabled(false);
    engine::GameObject* vis = van->GO() ? van->GO()->Find(cVisName) : nullptr;
    engine::Weak<engine::GameObject> visWeak(vis);
    // Only the picture is moved off stage. The unit keeps its tile, whose row the player's walk
    // below aims for.
    if (vis) vis->SetLocalPosition(vis->LocalPosition() + engine::Vector3(-cOffStage, 0.0f, 0.0f));
    // The player keeps their column and takes the wagon's row: from (7, 3), with the wagon at (2,
    // 5), they walk to (7, 5).
    if (FUnitAIBase* ai = player->AI())
        ai->DoMoveToPoint(math::FPoint2{player->TilePosition().x, van->TilePosition().y}, 0, false, false, false, {},
                          -1.0f, {}, nullptr, nullptr);
    co_await engine::WaitSeconds{cFirstPause};
    if (!StillPlaying(world)) co_return;

    auto first = WaitForDialogue(world);
    co_await first;
    if (!StillPlaying(world)) co_return;
    co_await engine::WaitSeconds{cAfterDialogue};
    if (!StillPlaying(world)) co_return;

    // Brings the picture back to its unit, at local zero, quickly at first and slowing towards the
    // end. The tween is not awaited, so the sounds and pauses below run alongside it. The picture
    // is checked again because it may have gone during the dialogue.
    if (visWeak)
        engine::TweenEngine::To(visWeak.Get(), "LocalPosition", engine::Vector3(0.0f), cDriveInSeconds)
            ->SetEase(engine::Ease::CircOut)
            ->SetUpdate(engine::TweenUpdate::Manual);
    van->PlaySoundSet("BossVan_Rev");
    co_await engine::WaitSeconds{cAfterRev};
    if (!StillPlaying(world)) co_return;
    van->PlaySoundSet("BossVan_Horn");
    co_await engine::WaitSeconds{cAfterHorn};
    if (!StillPlaying(world)) co_return;

    // The wagon stays frozen on its current frame through the shock, the second dialogue and the
    // mounting, until the speed is set back to 1 for the ride.
    SetAnimSpeed(0.0f);
    player->ShowEmote("Surprise", false, cSurpriseOffset.x, cSurpriseOffset.y);
    player->PlayAnim("Hit", false, std::nullopt, false);
    co_await engine::WaitSeconds{cStartledSeconds};
    if (!StillPlaying(world)) co_return;

    auto second = WaitForDialogue(world);
    co_await second;
    if (!StillPlaying(world)) co_return;
    world->PlayPlayerAs(std::string(cRidingCharacter), true);
    co_await engine::WaitSeconds{cMountedPause};
    if (!StillPlaying(world)) co_return;

    // The end tile is worked out once, before the player moves, and serves both riders; the wagon
    // is sent there after the player's head start.
    const math::FPoint2 end = player->TilePosition() + math::FPoint2{cRideOffTiles, 0};
    if (FUnitAIBase* ai = player->AI())
        ai->DoMoveToPoint(end, 0, false, false, false, {}, cRideOffSpeed, {}, nullptr, nullptr);
    co_await engine::WaitSeconds{cPlayerHeadStart};
    if (!StillPlaying(world)) co_return;

    SetAnimSpeed(1.0f);
    van->PlaySoundSet("BossVan_Rev");
    DoMoveToPoint(end, 0, false, false, false, {}, -1.0f, {}, nullptr, nullptr);
    // The scene ends after a fixed time, whether or not either rider has reached the end tile.
    co_await engine::WaitSeconds{cRideOffSeconds};
    if (!StillPlaying(world)) co_return;
    LeaveScene(*world);
}

void FUnitAIBossVanIntro::LeaveScene(FWorld& world) {
    const FProtoWorld* proto = world.ProtoWorld();
    // Without a prototype the iterator is only a default one; the test below checks the prototype
    // first, so it is never compared.
    const auto found = proto ? proto->LoadData.find("LeadsTo") : decltype(proto->LoadData.end()){};
    if (proto && found != proto->LoadData.end()) {
        if (FPassage::LeavesTheWorld(found->second)) {
            world.TryWorldTransition(found->second, nullptr, FPlayerStartParams{});
            return;
        }
        // A change that cannot happen would leave the player on a scene that has ended, without input.
        core::FLog::Warning("The wagon's scene leads to the unknown map '" + found->second +
                            "'; the world is loaded anew.");
    }
    // The world the player is in, which the scene plays in; the slot may not have recorded it yet.
    const std::string name = proto ? proto->Name() : std::string();
    // The world goes first; its successor's load belongs to the application, not to the world that ends here.
    FApp::DestroyWorld(false);
    // The name is a copy made before the world was destroyed, and the world reference is no longer
    // used from here on.
    FGameUtil::StartCoroutine(FWorld::Init(name, std::nullopt));
}

}  // namespace game
