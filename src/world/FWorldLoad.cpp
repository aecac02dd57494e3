// How a world is made from a map, started, and released.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "anim/audio/FSoundManager.h"
#include "anim/fx/ChapterTitleAlphaSetter.h"
#include "app/FApp.h"
#include "app/FChapterTitleObjects.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "core/FLog.h"
#include "data/FDataFile.h"
#include "data/FProtoQuest.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FWorldManager.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "text/FFontMesh.h"
#include "text/FLoc.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FChapterTitleCamera.h"
#include "world/FChapterTitlePicture.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/FWorldUtil.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

// Builds a world from its name, starts it and takes it down again. Init has Create find the
// prototype and make the rooms and player, then runs PostSceneLoad on the new world, which
// prepares page, camera and rooms while paused. Play then begins through StartWorld, or through
// FinishTitle when a chapter title is shown first; both turn input on and unpause. The player unit
// can outlive a world, so loading reuses one that exists and ReleaseStuff detaches it. Failures
// before a world exists end in ReportFailedInit.
constexpr float cFirstLoadPause = 0.1f;
constexpr float cRevealPause = 0.25f;
constexpr float cMusicFade = 0.25f;
constexpr std::string_view cPlayerName = "Player";
constexpr std::string_view cMoveIndicatorName = "MoveIndicator";
// The chapter title grows from this scale to the last over its run, then the world starts.
constexpr engine::Vector3 cTitleStartScale{800.0f, 400.0f, 1.0f};
// Twenty times the start scale on each axis: 800 to 16000, 400 to 8000 and 1 to 20, so the title
// keeps its proportions as it grows.
constexpr engine::Vector3 cTitleEndScale{16000.0f, 8000.0f, 20.0f};
constexpr float cTitleGrowSeconds = 4.0f;
constexpr float cTitleGrowDelay = 2.0f;
/// The title shows white, takes its colours, and fades out as it grows past the view.
constexpr float cTitleFadeSeconds = 1.0f;
constexpr float cTitleWhiteDelay = 1.5f;
// Counted from the moment the title is shown, the white goes from 1.5 to 2.5 seconds, the growth
// runs from 2 to 6 and the fade from 5 to 6. The growth's end calls FinishTitle, which hides the
// title, so a fade set to last beyond 6 seconds would be cut off.
constexpr float cTitleFadeDelay = 5.0f;

// Matches without regard to case, so "cave" finds "Cave", by walking the whole catalogue. The
// result belongs to the catalogue; it is null when no name matches.
const FProtoWorld* FindProtoWorld(const FWorldManager& catalogue, std::string_view worldName) {
    for (const auto& [name, proto] : catalogue.ProtoWorlds()) {
        const bool same =
            name.size() == worldName.size() &&
            std::equal(name.begin(), name.end(), worldName.begin(), [](char a, char b) {
                // The cast to unsigned char is required: std::tolower is undefined for the
                // negative values a plain char can hold.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        if (same) return proto.get();
    }
    return nullptr;
}

FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

/// Hides the title and its camera and stops its tweens, whether it played to its end or not.
void HideChapterTitle(engine::Camera* camera) {
    if (engine::GameObject* titleCamera = FChapterTitleObjects::Camera.Get()) titleCamera->SetActive(false);
    engine::GameObject* title = camera ? camera->Go().Find(FWorld::cChapterTitleName) : nullptr;
    if (!title) return;
    engine::TweenEngine::KillTweensOf(title);
    // The alpha tweens target this component and not the title object, so stopping the title's own
    // tweens does not reach them.
    if (auto* fades = title->GetComponent<ChapterTitleAlphaSetter>()) engine::TweenEngine::KillTweensOf(fades);
    title->SetActive(false);
}

}  // namespace

// Runs on each Create. The HasKind test leaves a factory already registered under this name in
// place.
void FWorld::RegisterBuiltInKinds() {
    if (!HasKind("FWorld"))
        RegisterKind("FWorld", [](engine::GameObject& go) -> FWorld* { return go.AddComponent<FWorld>(); });
}

// The arguments are taken by value because they must live in the coroutine across its waits.
// Returns after the world's start has finished, or straight after the failure report.
engine::Task FWorld::Init(std::string worldName, std::optional<FPlayerStartParams> startParams) {
    FWorld* world = Create(worldName, startParams);
    if (!world) {
        ReportFailedInit(worldName);
        co_return;
    }
    // The start runs on the world, so that it ends with a world destroyed before it has finished.
    engine::TaskHandle postLoad = world->StartTask(world->PostSceneLoad(true));
    world->mTasks.push_back(postLoad);
    co_await postLoad;
}

// Returns null on failure, and the checks come before the screen is darkened or an object is made,
// so a wrong name, an unreadable map or an unknown kind leaves the current screen as it was.
// WhyNoWorld repeats these checks to word the reason; a new one here needs its counterpart there.
FWorld* FWorld::Create(const std::string& worldName, const std::optional<FPlayerStartParams>& startParams) {
    FWorldManager* catalogue = FApp::WorldManager.get();
    if (!catalogue) return nullptr;
    const FProtoWorld* chosen = FindProtoWorld(*catalogue, worldName);
    if (!chosen) return nullptr;
    // Loads each world of the same map pack, not just the chosen one. Only the chosen one has to
    // succeed: a neighbour that fails does not stop this load.
    for (const auto& [name, proto] : catalogue->ProtoWorlds())
        if (proto->MapPack() == chosen->MapPack()) proto->Init();
    if (!chosen->Initialized()) return nullptr;
    RegisterBuiltInKinds();
    // An empty special map type gives plain "FWorld", the built-in kind; any other type must have
    // been registered under the joined name.
    const std::string className = "FWorld" + chosen->SpecialMapType();
    if (!HasKind(className)) return nullptr;

    // Covers the view at once, while the world is built. PostSceneLoad or ShowChapterTitle later
    // fades the cover away.
    DimPage(1.0f, 0.0f);
    auto go = engine::GameObject::Create(std::string(cObjectName));
    FWorld* world = MakeKind(className, *go);
    if (!world) {
        // The factory was given this object to put the world on; with no world made, nothing else
        // would remove it.
        go->Destroy();
        return nullptr;
    }
    FApp::World = world;
    world->mProtoWorld = chosen;
    world->mPather = std::make_unique<FPather>(*world);
    world->LoadMap(startParams);
    return world;
}

namespace {

/// The string id of the title of the notice a world that cannot be loaded leaves on the title page.
constexpr std::string_view cLoadFailedTitle = "World.LoadFailed";

/// Why no world of that name could be made, naming the file at fault where there is one.
std::string WhyNoWorld(const std::string& worldName) {
    // Goes through the causes in the order Create meets them, so that the first one that applies
    // is the one reported.
    const FWorldManager* catalogue = FApp::WorldManager.get();
    const FProtoWorld* proto = catalogue ? FindProtoWorld(*catalogue, worldName) : nullptr;
    if (!proto) {
        // An empty catalogue is a catalogue file that could not be read.
        if (!catalogue || catalogue->ProtoWorlds().empty())
            return FDataFile::ProblemOf(catalogue ? catalogue->Filename() : FWorldManager::cFilename);
        return fmt::format("{}.xml names no such world.", FWorldManager::cFilename);
    }
    if (!proto->Initialized())
        return proto->LoadProblem().empty() ? "Its map could not be read." : proto->LoadProblem();
    return "No world is of the kind '" + proto->SpecialMapType() + "'.";
}

}  // namespace

void FWorld::ReportFailedInit(const std::string& worldName) {
    // A load that makes no world would leave the screen with nothing on it: the player goes back to the title
    // and is told why.
    const std::string why = WhyNoWorld(worldName);
    // Logged before the HUD is looked at, so the reason is recorded even when there is no page to
    // show it on.
    core::FLog::KilnError("FWorld::Init: could not load the world '" + worldName + "'. " + why);
    FHUD* hud = FApp::HUD.Get();
    if (!hud || !hud->PageMeridianMainMenu) return;
    // The pages are rebuilt only if the title page is not open or the load page still is;
    // otherwise the dialog simply opens over the title already there.
    if (!hud->PageOpen(hud->PageMeridianMainMenu.Get()) || hud->PageOpen(hud->PageLoad.Get())) {
        hud->RemoveAllUIPages();
        hud->PushPage(hud->PageMeridianMainMenu.Get(), true, false);
    }
    hud->OpenOkDialogNoMarkup(text::FLoc::GetString(std::string(cLoadFailedTitle)), why, nullptr, nullptr, nullptr,
                              FUIPage::TransitionStyles::Fade, FHUD::BackButton::Button0);
}

void FWorld::LoadMap(const std::optional<FPlayerStartParams>& startParams) {
    if (!mProtoWorld) {
        core::FLog::KilnError("Invalid ProtoWorld or Tilemap.");
        return;
    }
    // Unit IDs begin again with each map.
    mNextUnitID = 0;
    mStartParams = startParams;
    math::FPoint2 start = mProtoWorld->Start();
    for (const FProtoRoom& protoRoom : mProtoWorld->ProtoRooms()) {
        auto go = engine::GameObject::Create(protoRoom.Name(), Owner());
        FRoom* room = go->AddComponent<FRoom>();
        mRooms.emplace_back(room);
        // ChooseStartRoom reads the room's name, entries and entrances, so the room is created
        // from its prototype first.
        room->Create(protoRoom, *this, GetNextRoomID());
        ChooseStartRoom(*room, startParams, start);
    }
    LoadSpecialUnits(start);
}

// Called once per room while the rooms are made, and gives the same answer in any room order. An
// entry point named in the start parameters wins, then the saved room, then the map's start room.
// With start room A and saved room B, A is taken first and B replaces it; if B comes first, A
// finds mCurrentRoom set and leaves it.
void FWorld::ChooseStartRoom(FRoom& room, const std::optional<FPlayerStartParams>& startParams, math::FPoint2& start) {
    if (!mCurrentRoom && room.Name() == mProtoWorld->StartRoom()) mCurrentRoom = &room;
    if (startParams && !startParams->EntryPoint.empty()) {
        for (const FEntryData& entry : room.ProtoRoom().EntryDatas())
            if (entry.Name == startParams->EntryPoint) {
                mCurrentRoom = &room;
                start = entry.Position;
                break;
            }
        // With an entry point given, the saved room is not considered, even if no room has that
        // entry; the map's own start then stands.
        return;
    }
    const FPlayerStats* stats = Stats();
    // The saved room counts only for the world it was saved in, as another world may use the same
    // room name.
    if (!stats || stats->CurrentRoom().empty() || stats->CurrentWorld() != mProtoWorld->Name() ||
        room.Name() != stats->CurrentRoom())
        return;
    // A resume room that has no entrances has nowhere to put the player: the map's own start stands.
    const math::FPoint2 entrance = room.GetEntrance(room.EntranceUsed());
    if (entrance == math::FPoint2::invalid) return;
    mCurrentRoom = &room;
    start = entrance;
}

// Puts the player into the chosen room, reusing the unit from an earlier world if there is one,
// and makes the hidden move indicator.
void FWorld::LoadSpecialUnits(math::FPoint2 playerstart) {
    FRoom* room = CurrentRoom();
    FPlayerStats* stats = Stats();
    auto record = std::make_shared<FProtoUnitStartData>();
    record->Name = std::string(cPlayerName);
    record->ProtoUnit = stats ? stats->CurrentCharacter() : std::string();
    record->Position = playerstart;
    OutfitHandler::LoadForSlot(stats && stats->CurrentPlayerState() ? stats->CurrentPlayerState()->SerializedOutfits
                                                                    : std::nullopt);
    if (FUnit* player = Player.Get()) {
        // The result is dropped on purpose: a new player would have taken this ID, so the units
        // made afterwards get the same IDs whether the player was kept or made.
        GetNextUnitID();
        record->Facing = player->Facing;
        // The stats may hold the display name of the character the player already has. It is
        // exchanged for the proto's own name, as SetupPlayer also does before its lookup.
        if (player->ProtoUnit && player->ProtoUnit->DisplayName() == *record->ProtoUnit)
            record->ProtoUnit = player->ProtoUnit->Name();
        // The unit's start data reads its room and world, so it moves in first.
        player->SetRoom(room);
        player->SetStartData(record);
        // A world that placed no player (the theater) left the kept one hidden.
        player->SetVisible(true);
    } else if (room) {
        auto player = engine::Make<FUnit>(room, record, GetNextUnitID());
        player->IsPlayer = true;
        Player = player;
    }
    SetupPlayer();
    // Made once per world and then only shown, moved and hidden by the marker methods in
    // FWorldInput.cpp. Without a room there is nothing to attach it to, and those methods accept
    // its absence.
    if (!mTileHighlight && room) {
        auto indicator = std::make_shared<FProtoUnitStartData>();
        indicator->Name = std::string(cMoveIndicatorName);
        indicator->ProtoUnit = std::string(cMoveIndicatorName);
        indicator->Position = mProtoWorld->Start();
        mTileHighlight = engine::Make<FUnit>(room, indicator, GetNextUnitID());
        mTileHighlight->Create(&room->Go(), "");
        mTileHighlight->SetVisible(false);
    }
}

void FWorld::SetupPlayer() {
    FUnit* player = Player.Get();
    FPlayerStats* stats = Stats();
    if (!player) return;
    std::string name = stats ? stats->CurrentCharacter() : std::string();
    player->FullReset();
    if (player->ProtoUnit && player->ProtoUnit->DisplayName() == name) name = player->ProtoUnit->Name();
    FProtoUnit* proto = FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(name, true) : nullptr;
    SetPlayerCharacter(proto, false);
    // The saved health goes on after the reset and the character change, so that neither can
    // replace it.
    if (stats) player->SetHP(stats->Health());
    player->SetAlive(true);
}

// The world stays paused from here until StartWorld or FinishTitle. The order matters: the page is
// pushed before it is asked to do anything, and the current room is set before the other rooms'
// states are applied and the camera is placed.
engine::Task FWorld::PostSceneLoad(bool revealWorld) {
    Pause(true, false);
    MakeRenderStage();
    if (FHUD* hud = FApp::HUD.Get(); hud && hud->PageMeridianWorld) {
        hud->RemoveAllUIPages();
        hud->PushPage(hud->PageMeridianWorld.Get(), true, false);
        if (IWorldPage* page = WorldPage()) page->ResetSpecialWeaponButton();
    }
    InitCamera();
    BuildMap();
    // Runs alongside the rest of the start, loading pictures over several frames. Its handle goes
    // into mTasks so that ReleaseStuff can stop it part way.
    mTasks.push_back(StartTask(LoadRoomSprites()));
    co_await engine::WaitSeconds{cFirstLoadPause};

    IWorldPage::TouchHoldInterval = 0.2f;
    MakeCover();
    SetCoverAlpha(0.0f);
    mBaseTileTint = FWorldUtil::TintOf(*mProtoWorld);
    if (FRoom* room = CurrentRoom()) SetCurrentRoom(room, false, false);
    ApplyRoomStatesAfterLoad();
    PlaceCameraBehindPlayer();
    if (IWorldPage* page = WorldPage()) page->EnableCharacterSwitching(!mProtoWorld->Hollowmere());

    const FPlayerStats* stats = Stats();
    const int chapter = mStartParams ? mStartParams->ShowChapterTitle : -1;
    // The title is shown only on moving to a later chapter: asking for 3 with the stats at 2 shows
    // it, with the stats at 3 it does not. ShowChapterTitle must stay last in the condition, since
    // calling it already starts the title. If it returns false the ordinary start below follows.
    if (chapter >= 0 && stats && stats->CurrentChapter() < chapter && ShowChapterTitle(chapter)) {
        if (FRoom* room = CurrentRoom()) room->PlayerEntranceComplete();
        RecordArrival();
        CheckQuestReminders();
        // StartWorld is not called on this path; the end of the title starts the world instead.
        co_return;
    }
    if (revealWorld) DimPage(0.0f, cDimSeconds);
    co_await engine::WaitSeconds{cRevealPause};
    PixelateCamera(1);
    StartWorld(0.0f);
    if (FRoom* room = CurrentRoom()) room->PlayerEntranceComplete();
    RecordArrival();
    CheckQuestReminders();
}

void FWorld::RecordArrival() {
    // The world change saved the room left behind, in the world before; until the first room change here the slot
    // would continue (or wake from a fall) there. Continues and falls (no start parameters) come back to the room
    // the slot names already, and scenes, films and the chase are passed through rather than stopped in: the
    // slot goes on naming the world before them.
    if (!mStartParams || !mProtoWorld || !mProtoWorld->SpecialMapType().empty()) return;
    if (FPlayerStats* stats = Stats()) stats->SavePlayerState(CurrentRoom(), true);
}

void FWorld::MakeRenderStage() {
    ui2d::Tessera* tessera = ui2d::Tessera::Instance();
    // A stage that already exists is kept. ReleaseStuff takes it out of Tessera again.
    if (!tessera || mRenderStage) return;
    mRenderStage = engine::Make<ui2d::FStage>(std::string(cStageName));
    mRenderStage->SetShouldSortByZ(true);
    tessera->AddStageAtIndex(mRenderStage.Get(), 0);
    mRenderStage->MarkDirtyRecursive();
}

void FWorld::ApplyRoomStatesAfterLoad() {
    const FPlayerStats* stats = Stats();
    for (const auto& room : mRooms) {
        // The current room got its state from SetCurrentRoom just before, and this pass must not
        // overwrite it. Without stats, each other room counts as unvisited.
        if (!room || room.Get() == CurrentRoom()) continue;
        const bool visited = stats && stats->HasVisitedRoom(*room);
        room->SetRoomState(visited ? FRoom::RoomStates::Visited : FRoom::RoomStates::Unvisited, true, true);
    }
}

// FinishTitle carries out the same steps at the end of a chapter title, so a change here usually
// belongs there too.
void FWorld::StartWorld(float musicdelay) {
    PlayLevelMusic(musicdelay);
    PlayStartSound();
    mInputEnabled = true;
    UnPause();
}

void FWorld::PlayLevelMusic(float delay) {
    FSoundManager* sound = FApp::SoundManager.get();
    if (!sound || !mProtoWorld) return;
    const std::string music =
        mProtoWorld->ThemeMusic().empty() ? std::string(cDefaultMusic) : mProtoWorld->ThemeMusic();
    // An empty theme means the default music, while silence has to be asked for by the special
    // name, which stops whatever is playing without a fade.
    if (music == cNoMusic) {
        sound->FadeOutMusic(0.0f);
        return;
    }
    sound->PlayMusic(music, cMusicFade, cMusicFade, true, delay);
}

void FWorld::PlayStartSound() {
    if (mStartParams && !mStartParams->PlaySound.empty() && FApp::SoundManager)
        FApp::SoundManager->PlaySoundSet(mStartParams->PlaySound);
}

// Returns false before changing anything if a needed part is missing, so the caller can start the
// world the ordinary way. On true, the world stays paused and without input until the growth tween
// ends in FinishTitle.
bool FWorld::ShowChapterTitle(int index) {
    engine::Camera* camera = mCamera.Get();
    engine::GameObject* title = camera ? camera->Go().Find(cChapterTitleName) : nullptr;
    auto* fades = title ? title->GetComponent<ChapterTitleAlphaSetter>() : nullptr;
    engine::GameObject* titleCamera = FChapterTitleObjects::Camera.Get();
    text::FFontMesh* heading = FChapterTitleObjects::Title.Get();
    text::FFontMesh* subheading = FChapterTitleObjects::SubTitle.Get();
    if (!fades || !titleCamera || !heading || !subheading) return false;
    titleCamera->SetActive(true);
    DimPage(1.0f, 0.0f);
    // The first call covers the view at once and this one uncovers it over cDimSeconds, so the
    // title emerges from the dark.
    DimPage(0.0f, cDimSeconds);
    // Storing the chapter now is what keeps the title from being shown again the next time this
    // chapter is asked for.
    if (FPlayerStats* stats = Stats()) stats->SetCurrentChapter(index);
    // Index 3 gives the string ids "Chapter.3.Title" and "Chapter.3.SubTitle".
    const std::string chapter = "Chapter." + std::to_string(index);
    heading->SetText(text::FLoc::GetString(chapter + ".Title"));
    subheading->SetText(text::FLoc::GetString(chapter + ".SubTitle"));
    if (FSoundManager* sound = FApp::SoundManager.get())
        sound->PlayMusic(cFanfare, cMusicFade, cMusicFade, true, cMusicFade);
    mInputEnabled = false;

    title->SetActive(true);
    auto* titleCameraPicture = titleCamera->GetComponent<FChapterTitleCamera>();
    // The picture is optional: without either component the title still plays.
    if (auto* picture = title->GetComponent<FChapterTitlePicture>(); picture && titleCameraPicture)
        picture->SetPicture(titleCameraPicture->Picture());
    fades->Alpha = 1.0f;
    fades->WhiteAlpha = 1.0f;
    title->SetLocalScale(cTitleStartScale);
    // Tweens left from an earlier showing would pull against the values just set, and an old
    // growth tween could end this title early.
    engine::TweenEngine::KillTweensOf(title);
    engine::TweenEngine::KillTweensOf(fades);
    engine::TweenEngine::To(fades, "WhiteAlpha", 0.0f, cTitleFadeSeconds)->SetDelay(cTitleWhiteDelay);
    // The tween engine holds the callback for about six seconds, in which the world may be
    // destroyed; the weak reference turns the call into nothing then.
    engine::Weak<FWorld> self(this);
    engine::TweenEngine::To(title, "LocalScale", cTitleEndScale, cTitleGrowSeconds)
        ->SetDelay(cTitleGrowDelay)
        ->SetEase(engine::Ease::CircIn)
        ->OnComplete([self] {
            if (self) self->FinishTitle();
        });
    engine::TweenEngine::To(fades, "Alpha", 0.0f, cTitleFadeSeconds)->SetDelay(cTitleFadeDelay);
    return true;
}

void FWorld::FinishTitle() {
    PlayLevelMusic(cDimSeconds);
    PlayStartSound();
    mInputEnabled = true;
    UnPause();
    HideChapterTitle(mCamera.Get());
}

void FWorld::CheckQuestReminders() {
    const FPlayerStats* stats = Stats();
    const FProtoQuestManager* quests = FApp::ProtoQuestManager.get();
    const FPlayerState* state = stats ? stats->CurrentPlayerState() : nullptr;
    if (!state || !quests) return;
    // Each current quest gets at most one reminder: the first whose wait is over and that has a
    // dialogue. Several quests can each try to show theirs in the same pass.
    for (const int dbid : state->CurrentQuests) {
        FProtoQuest* quest = quests->GetProtoQuestByDBID(dbid);
        if (!quest) continue;
        for (QuestReminder& reminder : quest->Reminders()) {
            if (!reminder.CheckWaitTime() || reminder.Dialogue().empty()) continue;
            TryShowDialogue("", reminder.Dialogue(), nullptr);
            break;
        }
    }
}

engine::Task FWorld::LoadRoomSprites() {
    FRoom* current = CurrentRoom();
    if (!current || !mProtoWorld) co_return;
    // Held weakly because the loop below waits between rooms, and a room may be gone by the time
    // its turn comes.
    std::vector<engine::Weak<FRoom>> order(mRooms.begin(), mRooms.end());
    const math::FPoint2 corner{current->X(), current->Y()};
    // With the current room at (10, 0), a room at (13, 4) is at distance 5 and the current one at
    // 0, so the room the player stands in gets its picture first. The stable sort keeps map order
    // between equal distances.
    auto distance = [corner](const engine::Weak<FRoom>& room) {
        return std::hypot(static_cast<float>(room->X() - corner.x), static_cast<float>(room->Y() - corner.y));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&distance](const auto& a, const auto& b) { return distance(a) < distance(b); });
    const std::string folder = "Worlds/" + mProtoWorld->Name() + "/";
    for (const auto& weak : order) {
        FRoom* room = weak.Get();
        if (!room) continue;
        // A room whose picture is missing or damaged is played without it, after a line that names the file.
        if (!engine::Resources::Expect(folder + room->Name(), engine::ResourceKind::Texture)) continue;
        engine::Ref<engine::Texture> texture =
            engine::Resources::Load<engine::Texture>(folder + room->Name(), engine::ResourceKind::Texture);
        if (!texture) continue;
        room->SetTexture(texture.Get());
        // Spreads the loading to one picture a frame. Rooms skipped above do not use up a frame.
        co_await engine::NextFrame();
    }
}

// Stops what is still running before taking apart what it uses: first the player's actions, then
// the rooms, then the tasks. The stage goes last.
void FWorld::ReleaseStuff() {
    if (FUnit* player = Player.Get())
        if (FUnitAIBase* ai = player->AI()) ai->StopActions();
    for (const auto& room : mRooms)
        if (room) room->Release();
    for (const engine::TaskHandle& task : mTasks) task.Stop();
    mTasks.clear();
    // This handle is kept apart from mTasks, so the loop above does not stop it.
    mDoorTransitionSafetyRoutine.Stop();
    // A title still playing would otherwise stay over the next world, its end calling into this one.
    HideChapterTitle(mCamera.Get());
    // The save slot keeps plain pointers to rooms waiting to be recorded; they go with this world.
    if (FPlayerStats* stats = Stats()) stats->ClearPendingSaveRooms();
    DetachPlayerFromWorld();
    // A world released a second time, or before PostSceneLoad made its stage, ends here.
    if (!mRenderStage) {
        core::FLog::Log("FWorld::ReleaseStuff: World Stage is already NULL.");
        return;
    }
    core::FLog::Log("FWorld::ReleaseStuff: Removing World Stage.");
    if (ui2d::Tessera* tessera = ui2d::Tessera::Instance()) tessera->RemoveStage(mRenderStage.Get());
    mRenderStage = nullptr;
}

void FWorld::DetachPlayerFromWorld() {
    FUnit* player = Player.Get();
    // The player may already have been moved into another world; detaching it then would pull it
    // out of that one.
    if (!player || player->World() != this) return;
    // The tiles are told to drop the player before it is detached, so that none of them keeps a
    // unit that goes on without this world.
    for (const auto& tile : player->TilesOccupying())
        if (FTile* occupied = tile.Get()) occupied->DropUnitSilently(player);
    player->DetachFromWorld();
}

// Alpha 1 covers the world and 0 uncovers it, over the given number of seconds. Without a world
// page the call does nothing.
void FWorld::DimPage(float alpha, float duration) {
    if (IWorldPage* page = WorldPage()) page->DimWorld(alpha, duration);
}

}  // namespace game
