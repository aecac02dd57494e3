#include "world/theater/FWorldCinematic.h"

#include <charconv>

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "engine/Time.h"
#include "hud/FHUD.h"
#include "units/FUnit.h"
#include "world/IWorldPage.h"
#include "world/theater/FWorldKindInit.h"

namespace game {

void FWorldCinematic::RegisterKind() {
    FWorld::RegisterKind(std::string(cKindName),
                         [](engine::GameObject& go) -> FWorld* { return go.AddComponent<FWorldCinematic>(); });
}

engine::Task FWorldCinematic::Init(std::string worldName, std::optional<FPlayerStartParams> startParams) {
    FWorld* world = FWorldKindInit::Create<FWorldCinematic>(worldName, startParams, cObjectName);
    if (!world) co_return;
    engine::TaskHandle postLoad = world->StartTask(world->PostSceneLoad(true));
    co_await postLoad;
}

engine::Task FWorldCinematic::PostSceneLoad(bool /*revealWorld*/) {
    if (FUnit* player = Player.Get()) {
        player->SetVisible(false);
        player->SetObstructs(false);
    }
    SetInputEnabled(false);
    engine::Task reveal = FWorld::PostSceneLoad(true);
    co_await reveal;

    if (FHUD* hud = FApp::HUD.Get(); hud && hud->PageTheaterWorld) hud->PageTheaterWorld->ShowCloseButton(false);
    ReadWatchTime();
    // The base start gave input back; a scene is only watched.
    SetInputEnabled(false);
    mStarted = true;
    if (FWorldKindInit::LoadValue(ProtoWorld(), cDialogueKey)) {
        engine::Weak<FWorldCinematic> self(this);
        FGameUtil::DelayExecute(cDialogueDelay, [self] {
            if (FWorldCinematic* world = self.Get()) world->TryStartDialogue();
        });
    }
}

bool FWorldCinematic::IsEnding() const {
    const FProtoWorld* proto = ProtoWorld();
    return proto && proto->Name() == cEndingWorld;
}

void FWorldCinematic::ReadWatchTime() {
    const std::optional<std::string> time = FWorldKindInit::LoadValue(ProtoWorld(), cTimeKey);
    if (!time) return;
    int seconds = 0;
    const char* end = time->data() + time->size();
    const auto [stop, error] = std::from_chars(time->data(), end, seconds);
    if (error != std::errc() || stop != end) {
        // Only whole seconds are meant; anything else keeps the default rather than guessing.
        core::FLog::Warning("FWorldCinematic: \"Time\" is no whole number of seconds: '" + *time + "'.");
        return;
    }
    mWatchTime = static_cast<float>(seconds);
}

void FWorldCinematic::TryStartDialogue() {
    const std::optional<std::string> dialogue = FWorldKindInit::LoadValue(ProtoWorld(), cDialogueKey);
    // A set of that name that does not exist shows nothing.
    if (dialogue) TryShowDialogue("", *dialogue, nullptr);
}

void FWorldCinematic::FixedUpdate() {
    FWorld::FixedUpdate();
    CountDown(engine::Time::FixedDeltaTime());
}

void FWorldCinematic::CountDown(float dt) {
    if (!mStarted) return;
    if (IWorldPage* page = WorldPage(); page && page->DialogueOnScreen()) return;
    mWatchTime -= dt;
    if (mWatchTime > 0.0f) return;
    mStarted = false;
    MoveOn();
}

void FWorldCinematic::MoveOn() {
    if (FHUD* hud = FApp::HUD.Get(); hud && hud->PageMeridianWorld)
        hud->PageMeridianWorld->SetColor(engine::Color::White());
    if (IsEnding()) {
        // The ending has no world to go back to: the slot the lamp room saved is written once more (play time and
        // all) and the title comes back, from which the slot carries on in the world it names.
        if (FPlayerStats* stats = FApp::PlayerStats.get()) stats->SavePlayerState(nullptr, true);
        FApp::DestroyWorld(true);
        return;
    }
    if (const std::optional<std::string> next = FWorldKindInit::LoadValue(ProtoWorld(), cLeadsToKey)) {
        const FWorldManager* catalogue = FApp::WorldManager.get();
        if (catalogue && catalogue->ProtoWorlds().find(*next) != catalogue->ProtoWorlds().end()) {
            TryWorldTransition(*next, nullptr, FPlayerStartParams{});
            return;
        }
        // A change to a map that does not exist never happens: the watcher would stay on the ended scene, unseen
        // and without input.
        core::FLog::Warning("FWorldCinematic: \"LeadsTo\" names the unknown map '" + *next +
                            "'; back to the slot's world.");
    }
    std::string resume = FApp::PlayerStats ? FApp::PlayerStats->CurrentWorld() : std::string();
    // Before the first save the slot names no world: the game's first world takes the player in.
    if (resume.empty() && FApp::WorldManager && FApp::WorldManager->DefaultWorldName)
        resume = *FApp::WorldManager->DefaultWorldName;
    FApp::DestroyWorld(false);
    FGameUtil::StartCoroutine(FWorld::Init(resume, FPlayerStartParams{}));
}

}  // namespace game
