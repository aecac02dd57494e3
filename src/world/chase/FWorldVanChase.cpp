// The lane chase's set-up, its intro, its fixed step and the player's taps.

#include "world/chase/FWorldVanChase.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "core/FLog.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cVisName = "Vis";
constexpr std::string_view cWarningBubble = "WarningBubble";
constexpr int cBubbleSortingOrder = 200;
constexpr int cVanSortingOrder = 110;
/// The road's pictures are drawn first, below every rider, obstacle and effect whatever their order.
constexpr int cBackgroundSortingOrder = std::numeric_limits<std::int16_t>::min();
// Indexed by lane, so the order must match mLanes: 0 is the top lane, 2 the bottom one.
constexpr std::array<std::string_view, FWorldVanChase::cLaneCount> cObstacleTags = {
    "BikeRaceObstacle_Top", "BikeRaceObstacle_Middle", "BikeRaceObstacle_Bottom"};
// Local offset of the wagon's picture, not of its unit: the unit already stands at its start while
// the picture waits two tiles to the left, until the intro slides it to zero.
constexpr engine::Vector3 cVanWaitsBehind{-2.0f, 0.0f, 0.0f};
/// The view: half its height in tiles, and where the riders start across it, as shares of its half width.
constexpr float cChaseOrthographicSize = 3.0f;
// Shares of the stretch from the view's left edge to its centre. With a half width of 5 the player
// starts 4 tiles in from the left edge and the wagon 0.5.
constexpr float cPlayerStartShare = 0.8f;
constexpr float cVanStartShare = 0.1f;
// The intro's beats.
constexpr float cIntroFirstPause = 0.75f;
constexpr float cIntroUndimSeconds = 0.5f;
constexpr float cVanSlideSeconds = 0.6f;
// Counted from the start of the slide, not its end: the horn sounds 1.35 - 0.6 = 0.75 seconds
// after the wagon has arrived.
constexpr float cIntroAfterSlide = 1.35f;
constexpr float cIntroAfterHorn = 0.75f;
constexpr float cFirstWaveDelay = 1.0f;
/// Searching the lane nearest a tap starts from a distance no screen reaches.
constexpr float cFarOffScreen = 20000.0f;

// Null both without a proto and without the key, so callers need one test. The pointer leads into
// the proto's own map and is good only while that entry stays there.
const std::string* LoadSetting(const FProtoWorld* proto, std::string_view key) {
    if (!proto) return nullptr;
    const auto found = proto->LoadData.find(std::string(key));
    return found == proto->LoadData.end() ? nullptr : &found->second;
}

}  // namespace

void FWorldVanChase::RegisterKind() {
    FWorld::RegisterKind("FWorldVanChase",
                         [](engine::GameObject& go) -> FWorld* { return go.AddComponent<FWorldVanChase>(); });
}

engine::Task FWorldVanChase::Init(std::string worldName, std::optional<FPlayerStartParams> startParams) {
    FWorldManager* catalogue = FApp::WorldManager.get();
    if (!catalogue) co_return;
    FProtoWorld* chosen = nullptr;
    for (const auto& [name, proto] : catalogue->ProtoWorlds()) {
        // Names match whatever their case. The sizes are compared first because this form of
        // std::equal reads as many characters from the second name as the first one has.
        const bool same =
            name.size() == worldName.size() &&
            std::equal(name.begin(), name.end(), worldName.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        if (same) chosen = proto.get();
    }
    // An unknown name, or a proto that fails to initialise, ends here before any object is made,
    // so FApp::World keeps its value.
    if (!chosen || !chosen->Init()) co_return;
    auto go = engine::GameObject::Create("MeridianWorld_VanChase");
    FWorldVanChase* world = go->AddComponent<FWorldVanChase>();
    // Set before anything loads: StillPlaying() compares against it, and PostSceneLoad would
    // otherwise stop after its first await.
    FApp::World = world;
    world->SetProtoWorld(chosen);
    world->MakePather();
    world->LoadMap(startParams);
    auto postLoad = world->PostSceneLoad(true);
    co_await postLoad;
}

void FWorldVanChase::Start() {
    // The base world's start is not run: the chase sets its own state.
    Pause(true, false);
    // A value of zero or less means that no wave is due. The intro sets the first real time when
    // it ends.
    mNextObstacleSpawn = -1.0f;
}

// Set-up.

void FWorldVanChase::LoadSpecialUnits(math::FPoint2 playerstart) {
    // The base call comes first because everything below is built from the player: the lanes from
    // its position, the bubbles from the lanes. Without a player nothing of the chase is set up,
    // and PostSceneLoad then abandons it.
    FWorld::LoadSpecialUnits(playerstart);
    FUnit* player = Player.Get();
    if (!player) return;
    MakeLanes(*player);
    MakeLaneWarningBubbles();
    ReadObstacleLists();
    if (const std::string* character = LoadSetting(ProtoWorld(), "PlayerCharacter"))
        if (FProtoUnit* proto =
                FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(*character, true) : nullptr)
            player->ChangeProto(proto, true);
    // Facing and idle are set after the change of proto, so that they apply to the figure the
    // player ends up with.
    player->SetFacing(AnimFacing::RIGHT, true);
    player->SetIdle("Walk", true, true);
    mPlayerContestant.SetUnit(player);
    mPlayerContestant.MoveSpeed = cPlayerMoveSpeed;
    SpawnVan();
}

// The player's start is the top lane and the others lie below it: with a start at y = 4 the lanes
// are at 4, 2.7 and 1.4. A higher lane number is therefore lower on the screen.
void FWorldVanChase::MakeLanes(const FUnit& player) {
    const engine::Vector3 top = player.Position();
    for (int lane = 0; lane < cLaneCount; ++lane)
        mLanes[static_cast<std::size_t>(lane)] = top + engine::Vector3(0.0f, -1.0f, 0.0f) * (lane * cLaneSpacing);
}

// One bubble for each lane is made ahead and kept hidden. A bubble that could not be spawned is
// stored as null, so every user has to test for it.
void FWorldVanChase::MakeLaneWarningBubbles() {
    for (int lane = 0; lane < cLaneCount; ++lane) {
        engine::Ref<FAnimationController> bubble =
            SpawnDiscreteAnimation(std::string(cWarningBubble), cBubbleSortingOrder, "Play");
        if (bubble && bubble->GO()) {
            bubble->GO()->SetActive(false);
            bubble->GO()->SetPosition(mLanes[static_cast<std::size_t>(lane)]);
        }
        mLaneWarningBubbles[static_cast<std::size_t>(lane)] = bubble;
    }
}

void FWorldVanChase::ReadObstacleLists() {
    const FProtoUnitManager* protos = FApp::ProtoUnitManager.get();
    for (int lane = 0; lane < cLaneCount; ++lane) {
        auto& names = mObstacleProtoUnits[static_cast<std::size_t>(lane)];
        // Cleared even when there is no unit manager, so a repeated set-up neither doubles the
        // names nor keeps old ones.
        names.clear();
        if (!protos) continue;
        for (const FProtoUnit* proto : protos->GetProtoUnitsWithTag(cObstacleTags[static_cast<std::size_t>(lane)]))
            names.push_back(proto->Name());
    }
}

// The result is not what stops a chase without a wagon: on failure the contestant simply has no
// unit, which PostSceneLoad looks for.
bool FWorldVanChase::SpawnVan() {
    FRoom* room = CurrentRoom();
    if (!room) return false;
    const std::string* opponent = LoadSetting(ProtoWorld(), "OpponentProtoUnit");
    auto record = std::make_shared<FProtoUnitStartData>();
    record->Name = std::string(cOpponentName);
    record->ProtoUnit = opponent ? *opponent : std::string(cDefaultOpponent);
    // Only a place to spawn at; PlaceCameraAndRiders moves the wagon to its start beside the
    // player's row.
    record->Position = math::FPoint2::zero;
    record->Facing = AnimFacing::RIGHT;
    int id = -1;
    if (room->SpawnUnit(record, id, false) != FRoom::SpawnUnitResult::Success) {
        core::FLog::KilnError("FWorldVanChase: the opponent '" + *record->ProtoUnit + "' could not be spawned.");
        return false;
    }
    FUnit* van = GetUnitByID(id);
    if (!van) return false;
    van->SetFacing(AnimFacing::RIGHT, true);
    van->SetSortingOrder(cVanSortingOrder);
    mVanContestant.SetUnit(van);
    mVanContestant.MoveSpeed = cDefaultMoveSpeed;
    if (engine::GameObject* vis = van->GO() ? van->GO()->Find(cVisName) : nullptr)
        vis->SetLocalPosition(cVanWaitsBehind);
    return true;
}

engine::Task FWorldVanChase::PostSceneLoad(bool /*revealWorld*/) {
    // The chase lifts the dimmer itself, once its wagon is in place.
    auto base = FWorld::PostSceneLoad(false);
    co_await base;
    // The world may have been replaced during the await, so this is asked before any member is
    // used to go on.
    if (!StillPlaying()) co_return;
    if (!mVanContestant.Unit() || !mPlayerContestant.Unit()) {
        AbandonChase("the chase has no opponent to ride against");
        co_return;
    }
    MakeWorldSprites();
    if (IWorldPage* page = WorldPage()) page->EnableCharacterSwitching(false);
    IWorldPage::TouchHoldInterval = 0.0f;
    PlaceCameraAndRiders();
    mTimeBetweenLaneChecks = cDefaultTimeBetweenLaneChecks;
    // Taps stay off until the last step of the intro turns them on again.
    SetInputEnabled(false);
    // The intro belongs to the world, so that a world quit or reloaded meanwhile ends it.
    mIntroRoutine = engine::StartTask(this, DoChaseIntro());
}

void FWorldVanChase::AbandonChase(const std::string& why) {
    core::FLog::KilnError("FWorldVanChase: " + why + "; back to the main menu.");
    FApp::DestroyWorld(true);
}

// An identity test, not a state: it turns false as soon as the app holds another world or none.
// The chase's tasks ask it after their waits.
bool FWorldVanChase::StillPlaying() const {
    return FApp::World.Get() == this;
}

void FWorldVanChase::MakeWorldSprites() {
    FRoom* room = CurrentRoom();
    if (!room) return;
    const auto* picture = room->Go().GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 at = room->Go().Position();
    // The second copy starts one room width to the right of the first, so a room 20 tiles wide
    // gets copies at offsets 0 and 20 that join without a gap.
    for (int copy = 0; copy < 2; ++copy) {
        auto go = engine::GameObject::Create("WorldSprite_" + std::to_string(copy + 1), &room->Go());
        go->SetPosition(at + engine::Vector3(static_cast<float>(copy * room->Width()), 0.0f, 0.0f));
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingOrder(cBackgroundSortingOrder);
        if (picture) {
            sprite->SetSprite(picture->GetSprite());
            sprite->SetSortingLayer(picture->SortingLayer());
        }
        mWorldSprites.emplace_back(go.Get());
    }
    // The copies take the room picture's place; left on, it would scroll off with the first of them.
    if (auto* own = room->Go().GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
}

void FWorldVanChase::PlaceCameraAndRiders() {
    engine::Camera* camera = Camera();
    FUnit* player = mPlayerContestant.Unit();
    FUnit* van = mVanContestant.Unit();
    if (!camera || !player || !van) return;
    SetCameraOrthographicSize(cChaseOrthographicSize);
    // The height is held to at least 1, so a screen without a size yet does not divide by zero.
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(engine::Screen::Height(), 1));
    // The camera's share of the screen narrows the view. At 16:9 with the full width this is 2 * 3
    // * 1.78, about 10.7 tiles; with a share of 0.5 it is about 5.3.
    const float viewWidth = 2.0f * cChaseOrthographicSize * aspect * camera->ViewportRect().width;
    mCameraHalfWidth = viewWidth / 2.0f;
    mCameraHalfHeight = cChaseOrthographicSize;
    engine::GameObject& eye = camera->Go();
    // Puts the view's left edge one view width in, less half a tile, and its bottom edge at y =
    // -0.5. For a width of 10 the camera stands at x = 14.5 and sees from 9.5 to 19.5.
    const engine::Vector3 cameraAt{viewWidth + viewWidth / 2.0f - 0.5f, mCameraHalfHeight - 0.5f, eye.Position().z};
    eye.SetPosition(cameraAt);

    const float left = cameraAt.x - mCameraHalfWidth;
    engine::Vector3 p = player->Position();
    player->GO()->SetPosition({left + cPlayerStartShare * (cameraAt.x - left), p.y, p.z});
    // Only x changed, so the player is still on the row it was spawned on; the lane is read from
    // the unit rather than assumed.
    mPlayerContestant.CurrentLane = GetCurrentLane(player);
    p = player->Position();
    // The wagon takes over the player's y and z, which is why it can also take over the lane
    // number below without looking it up.
    van->GO()->SetPosition({left + cVanStartShare * (cameraAt.x - left), p.y, p.z});
    mVanContestant.CurrentLane = mPlayerContestant.CurrentLane;
}

// Runs while the world is still paused from Start(), so it waits with WaitSeconds: game time
// stands still and WaitGameSeconds would never end. After each wait it leaves if the chase is no
// longer the current world.
engine::Task FWorldVanChase::DoChaseIntro() {
    engine::Ref<FUnit> van(mVanContestant.Unit());
    engine::Weak<engine::GameObject> vis(van && van->GO() ? van->GO()->Find(cVisName) : nullptr);
    co_await engine::WaitSeconds{cIntroFirstPause};
    if (!StillPlaying()) co_return;

    if (IWorldPage* page = WorldPage()) page->DimWorld(0.0f, cIntroUndimSeconds);
    if (van) van->PlaySoundSet("BossVan_Rev");
    if (vis)
        engine::TweenEngine::To(vis.Get(), "LocalPosition", engine::Vector3(0.0f), cVanSlideSeconds)
            ->SetEase(engine::Ease::BackOut);
    co_await engine::WaitSeconds{cIntroAfterSlide};
    if (!StillPlaying()) co_return;

    if (van) {
        van->PlaySoundSet("BossVan_Horn");
        BeginBossEncounter(van.Get());
    }
    co_await engine::WaitSeconds{cIntroAfterHorn};
    if (!StillPlaying()) co_return;

    // Any time above zero arms the obstacle waves; FixedUpdate sends the first one a game second
    // after the pause is lifted.
    mNextObstacleSpawn = Gametime() + cFirstWaveDelay;
    UnPause();
    SetInputEnabled(true);
}

void FWorldVanChase::ReleaseStuff() {
    FWorld::ReleaseStuff();
    // Both tasks use the chase's units and members, so neither may go on once these are released.
    mIntroRoutine.Stop();
    StopVanEvent();
}

// The fixed step.

void FWorldVanChase::FixedUpdate() {
    // A full pause stops everything, the clock included. With only the logic paused, the view
    // still scrolls and the clock runs, but no obstacle comes or goes and the chase cannot end.
    // With only the animations paused, logic runs while effects and camera stand still.
    const GameState state = State();
    if (state == GameState::PAUSED) return;
    const float dt = engine::Time::FixedDeltaTime();
    const bool logic = state != GameState::LOGIC_PAUSED;
    const bool anims = state != GameState::ANIM_PAUSED;
    if (FRoom* room = CurrentRoom()) room->DoUpdate(dt);
    UpdateLanesAndContestants(dt, logic, anims);
    AdvanceClock(dt);
    if (logic) {
        // Runs after AdvanceClock, so the wave is measured against this step's time. The test
        // above zero keeps the -1 of an unarmed or finished chase from counting as long overdue.
        if (mNextObstacleSpawn > 0 && Gametime() > mNextObstacleSpawn) SpawnObstacle();
        RemoveObstaclesBehindView();
        CheckEndConditions();
    }
    mTimeRemaining -= dt;
    if (!anims) return;
    UpdateEffects(dt);
    if (engine::Camera* camera = Camera(); camera && !CameraTweening()) {
        engine::GameObject& eye = camera->Go();
        // The view scrolls at the wagon's default speed: a step of 0.02 seconds moves it 0.14
        // tiles. A running camera tween has the position to itself.
        eye.SetPosition(eye.Position() + engine::Vector3(cDefaultMoveSpeed * dt, 0.0f, 0.0f));
    }
}

// Taps.

bool FWorldVanChase::HandleWorldTap(engine::Vector3 screenPos, bool /*force*/) {
    FUnit* player = Player.Get();
    engine::Camera* camera = Camera();
    if (!InputEnabled() || Paused() || !player || !player->Alive() || mSwitchedThisDrag || !camera) return false;
    int tapped = -1;
    float best = cFarOffScreen;
    // Only the height on the screen counts, so a tap anywhere along a lane picks it. At equal
    // distance the upper lane wins, because a later one must be strictly nearer.
    for (int lane = 0; lane < cLaneCount; ++lane) {
        const float distance =
            std::abs(camera->WorldToScreenPoint(mLanes[static_cast<std::size_t>(lane)]).y - screenPos.y);
        if (distance < best) {
            best = distance;
            tapped = lane;
        }
    }
    // Kept from before the switch, since SwitchLanes works on the same contestant and the wagon's
    // test below needs the lane the player left.
    const int before = mPlayerContestant.CurrentLane;
    if (tapped >= 0 && tapped != before) {
        // One lane for each tap, however far away it lands: from lane 0 a tap on lane 2 asks for
        // lane 1.
        SwitchLanes(mPlayerContestant, tapped > before ? 1 : -1, true);
        if (before == mVanContestant.CurrentLane) {
            // When the player leaves the wagon's own lane, the wagon's check counts as just made
            // and the time between checks grows from 0.5 to 1 second.
            mVanContestant.LastLaneCheck = Gametime();
            mTimeBetweenLaneChecks = cTimeBetweenLaneChecksAfterPlayerMove;
        }
    }
    mSwitchedThisDrag = false;
    return false;
}

// Null for a lane outside 0 to 2 as well as for a bubble that was never spawned.
FAnimationController* FWorldVanChase::LaneWarningBubble(int lane) const {
    return lane >= 0 && lane < cLaneCount ? mLaneWarningBubbles[static_cast<std::size_t>(lane)].Get() : nullptr;
}

}  // namespace game
