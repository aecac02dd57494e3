/*
 * Runs a world that shows a film before a row of seated characters. PostSceneLoad sets up camera,
 * pages, audience and stage, then starts the film named in the prototype's load data. The film's
 * end, or its failure to start, arrives at LoopPointReached, which unsubscribes and has Leave
 * start the player's reset. Both ways of tearing the world down unsubscribe and end the film
 * before the base class cleans up.
 */
#include "world/theater/FWorldTheater.h"

#include "anim/defs/FAnimDef.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/video/FVideoPlayer.h"
#include "app/FApp.h"
#include "core/FLog.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWorld.h"
#include "engine/Time.h"
#include "engine/platform/Screen.h"
#include "hud/FHUD.h"
#include "world/IWorldPage.h"
#include "world/theater/FWorldKindInit.h"

namespace game {

void FWorldTheater::RegisterKind() {
    FWorld::RegisterKind(std::string(cKindName),
                         [](engine::GameObject& go) -> FWorld* { return go.AddComponent<FWorldTheater>(); });
}

engine::Task FWorldTheater::Init(std::string worldName, std::optional<FPlayerStartParams> startParams) {
    FWorld* world = FWorldKindInit::Create<FWorldTheater>(worldName, startParams, cObjectName);
    if (!world) co_return;
    engine::TaskHandle postLoad = world->StartTask(world->PostSceneLoad(true));
    co_await postLoad;
}

// Empty on purpose of the override: the base version does not run for a theater.
void FWorldTheater::LoadSpecialUnits(math::FPoint2 /*playerstart*/) {}

// The base version is not called, so setup added there does not reach the theater. Nothing is
// awaited here; the task runs straight through.
engine::Task FWorldTheater::PostSceneLoad(bool /*revealWorld*/) {
    InitCamera();
    if (FHUD* hud = FApp::HUD.Get()) {
        hud->RemoveAllUIPages();
        if (hud->PageMeridianWorld) hud->PushPage(hud->PageMeridianWorld.Get(), true, false);
        if (hud->PageTheaterWorld) hud->PushPage(hud->PageTheaterWorld.Get(), true, false);
    }
    SeatAudience();
    MakeRenderStage();

    // Subscribed before PlayVideo so that the end of the film cannot be missed.
    FVideoPlayer::LoopPointReachedAction().Add(this, &FWorldTheater::LoopPointReached);
    const std::string video = FWorldKindInit::LoadValue(ProtoWorld(), cVideoNameKey).value_or("");
    SetInputEnabled(false);
    DimPage(0.0f, cRevealSeconds);
    // Without a film nothing would ever end the show: the player leaves at once.
    if (!FVideoPlayer::PlayVideo(video)) {
        core::FLog::Warning("FWorldTheater: the film '" + video + "' cannot be shown; leaving the theater.");
        // Called directly, this also drops the subscription made above.
        LoopPointReached();
    }
    co_return;
}

void FWorldTheater::SeatAudience() {
    engine::Camera* camera = Camera();
    const FProtoUnitManager* protos = FApp::ProtoUnitManager.get();
    if (!camera || !protos) return;
    const float size = camera->OrthographicSize();
    // At least 1, so the division below is defined when the screen reports no height.
    const float screenHeight = static_cast<float>(std::max(engine::Screen::Height(), 1));
    // Half the visible width in world units: with size 5, a 1920 by 1080 screen and a viewport
    // width of 1, 5 * 1920 / 1080 is about 8.9.
    const float halfWidth =
        size * static_cast<float>(engine::Screen::Width()) / screenHeight * camera->ViewportRect().width;
    const engine::Vector3 centre = camera->Go().Position();
    int seat = 0;
    for (FProtoUnit* proto : protos->GetProtoUnitsWithTag(cCharacterTag)) {
        // The seat is counted before the checks that may skip a character, so seats stay fixed. If
        // the second of three is locked, the third still has index 2 and sits two spacings from
        // the first seat.
        const int index = seat++;
        // A character not yet met leaves its seat empty.
        if (!proto || !proto->CheckUnlockRequirements()) continue;
        // The figure a character is drawn with: its prototype's name unless the prototype names another.
        const std::string& figure = proto->VisualName().empty() ? proto->Name() : proto->VisualName();
        engine::Ref<FAnimationController> character =
            SpawnDiscreteAnimation(figure, std::string(cIdleAnim), cAudienceSortingOrder);
        if (!character) continue;
        // Stored so that FixedUpdate animates it and ReleaseStuff destroys its object.
        mCharacters.push_back(character);
        engine::GameObject* go = character->GO();
        if (!go) continue;
        ColorAllSprites(*go, cAudienceTint);
        character->SetFacing(AnimFacing::UP, true);
        go->SetLocalScale(engine::Vector3(cAudienceScale));
        go->SetPosition({centre.x - halfWidth + cFirstSeat + cSeatSpacing * static_cast<float>(index),
                         centre.y - size + cRowAboveBottom, centre.z + cAudienceDepth});
    }
}

engine::Ref<FAnimationController> FWorldTheater::SpawnDiscreteAnimation(const std::string& animDefName,
                                                                        const std::string& animName, int sortingOrder) {
    FAnimDef* definition = nullptr;
    int type = -1;
    engine::GameObject* go = MakeEffectObject(animDefName, Owner(), sortingOrder, animName, definition, type);
    if (!go) return {};
    // The object already exists by now, so it has to be destroyed here when the definition lacks
    // the animation; the caller gets an empty reference and no handle to it.
    if (!definition->HasAnim(type)) {
        go->Destroy();
        return {};
    }
    auto animation = engine::Make<FAnimationController>(animDefName, definition, go);
    animation->SetFacing(AnimFacing::DOWN, true);
    animation->PlayAnim(type, true);
    return animation;
}

void FWorldTheater::FixedUpdate() {
    // The audience moves on whatever the world's state: nothing in the theater pauses it.
    const float dt = engine::Time::FixedDeltaTime();
    // The base FixedUpdate is not called, so game time is advanced here.
    AdvanceGametime(dt);
    for (const auto& character : mCharacters) character->Update(dt);
}

void FWorldTheater::ExitTheater() {
    FVideoPlayer::EndVideo();
}

void FWorldTheater::LoopPointReached() {
    FVideoPlayer::LoopPointReachedAction().Remove(this, &FWorldTheater::LoopPointReached);
    Leave();
}

// The flag lets the reset start once per world, however often the end is reported.
void FWorldTheater::Leave() {
    if (mLeaving) return;
    mLeaving = true;
    StartTask(ResetPlayer(0.0f));
}

void FWorldTheater::ReleaseStuff() {
    // Unsubscribing comes first so that ending the film cannot call back into a world being
    // released and start the player's reset.
    FVideoPlayer::LoopPointReachedAction().Remove(this, &FWorldTheater::LoopPointReached);
    FVideoPlayer::EndWithWorld();
    // The characters' objects are destroyed explicitly before the list that refers to them is
    // cleared.
    for (const auto& character : mCharacters)
        if (engine::GameObject* go = character->GO()) go->Destroy();
    mCharacters.clear();
    FWorld::ReleaseStuff();
}

void FWorldTheater::OnDestroy() {
    // Also for a world destroyed without its release: the film must not outlive it.
    FVideoPlayer::LoopPointReachedAction().Remove(this, &FWorldTheater::LoopPointReached);
    // After a normal release this runs a second time for the same world.
    FVideoPlayer::EndWithWorld();
    FWorld::OnDestroy();
}

}  // namespace game
