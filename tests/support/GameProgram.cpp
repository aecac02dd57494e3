#include "support/GameProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationManager.h"
#include "app/FApp.h"
#include "app/FBootstrap.h"
#include "app/FConfig.h"
#include "app/FGameHooks.h"
#include "app/FVersionInfo.h"
#include "core/FConfigSystem.h"
#include "core/FCoreServices.h"
#include "data/FDataText.h"
#include "data/FRequirementKinds.h"
#include "data/FTagManager.h"
#include "data/FTilesetManager.h"
#include "debug/console/FConsole.h"
#include "engine/Frame.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "services/relay/FAnalyticEvent.h"
#include "services/relay/FPluginRelay.h"
#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HalcyonSdkAndroidImpl.h"
#include "services/sdk/HalcyonSdkDummyImpl.h"
#include "services/sdk/ResponseManager.h"
#include "services/sdk/SdkProvider.h"
#include "text/FFontShaders.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FAssetDoor.h"
#include "ui2d/FDrawableNode.h"
#include "ui2d/FShader.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/FUnitActionMakers.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

/// Frames a click's button is held down: a person's click lasts about a tenth of a second.
constexpr int cClickFrames = 6;
/// Frames between a key's press and its release.
constexpr int cKeyFrames = 2;
/// Frames on one tile after which a walk has ended: more than a step from tile to tile takes.
constexpr int cStillFrames = 40;
/// Frames the view stands still before a click aims at what it shows.
constexpr int cStillViewFrames = 10;

/// The interface draws itself when the display's cameras have drawn; with no display, after every frame.
void DrawInterface() {
    if (ui2d::Tessera* driver = ui2d::Tessera::Instance()) driver->Render();
}

/// Something of the node is drawn: a picture or a text of it, reached through shown nodes only.
bool DrawsSomething(ui2d::FNode& node) {
    if (!node.Visible()) return false;
    if (dynamic_cast<ui2d::FDrawableNode*>(&node) || dynamic_cast<text::FLabel*>(&node)) return true;
    for (const auto& child : node.Children())
        if (child && DrawsSomething(*child)) return true;
    return false;
}

}  // namespace

bool GameProgram::Shown(ui2d::FNode& node) {
    if (!node.OnStage()) return false;
    for (ui2d::FNode* above = node.Parent(); above; above = above->Parent())
        if (!above->Visible()) return false;
    return DrawsSomething(node);
}

GameProgram::GameProgram(std::filesystem::path assets, std::filesystem::path dataFolder, engine::Vector2Int screen)
    : mDataFolder(std::move(dataFolder)) {
    // What the program's start does before it opens the window.
    engine::Resources::SetAssetsFolder(assets);
    engine::RegisterEngineLoaders();
    engine::RegisterEngineComponentFactories();
    game::FApp::RegisterComponentFactories();
    engine::DataFolders::SetPersistentData(mDataFolder);
    // The game keeps the folder once it has asked for it; an earlier program in this process may have had another.
    ui2d::FUtil::SetPersistentDataPathStem({});
    engine::DataFolders::OpenPreferences();
    engine::DesktopHost::Settings host;
    // Nothing leaves the test: an address the game opens goes nowhere.
    host.launcher = [](const std::vector<std::string>&) { return false; };
    // And no notification comes due: the clock that times them never moves.
    host.notifications.clock = [] { return engine::DesktopNotifications::TimePoint{}; };
    engine::Host::Set(std::make_unique<engine::DesktopHost>(std::move(host)));
    mHeadless = std::make_unique<Headless>(screen);
    engine::Frame::GetHooks().render = &DrawInterface;
    // The window system gives a new window the focus.
    mHeadless->Focus(true);
    mFirstSceneLoaded = game::FBootstrap::LoadFirstScene();
}

GameProgram::~GameProgram() {
    TellPlayedTime();
    mHeadless.reset();
    engine::Frame::GetHooks().render = nullptr;
    game::FApp::Shutdown();
    // What the program leaves to its exit: the player unit and the worlds' tables, the sprite, animation, tile
    // and template caches, the interface's shared shaders.
    game::FWorld::ResetStatics();
    game::FWorld::ClearKinds();
    game::FUnitAIRegistry::Clear();
    game::FAnimationManager::Reset();
    game::FAnimDefManager::Clear();
    game::FUnitActionMakers::Clear();
    game::FTilesetManager::Reset();
    // Every prototype's name is a tag: the next start makes them again.
    game::FTagManager::Reset();
    game::FRequirementKinds::Clear();
    game::FDataText::LookUpQuietly = nullptr;
    ui2d::FUtil::ClearPrefabCache();
    ui2d::FShader::ReleasePresets();
    text::FFontShaders::Release();
    // The profile's string table and locale, the asset catalogue as the interface's door and the version texts
    // read from the assets (the branch among them): a later test reads its own strings, the built-in resources and
    // the version it sets.
    text::FLoc::Reset();
    ui2d::FAssetDoor::Install(nullptr, nullptr);
    game::FVersionInfo::Reset();
    engine::Preferences::Close();
    // The shell's statics, as a new process has them: the relay, the SDK's objects (which belong to the host that
    // goes now), the configuration keys and the console's commands.
    game::FPluginRelay::Reset();
    game::SdkProvider::Reset();
    game::HalcyonEventSenderImpl::Reset();
    game::HalcyonSdkAndroidImpl::Reset();
    game::HalcyonSdkDummyImpl::Reset();
    game::ResponseManager::Reset();
    game::FAnalytics::Reset();
    game::FGameHooks::Reset();
    game::FConfig::ResetDefaults();
    core::FConfigSystem::Clear();
    game::FConsole::Reset();
    core::FCoreServices::PersistentDataPath = nullptr;
    core::FCoreServices::LoadXmlAsset = nullptr;
    ui2d::FUIButton::TopHudPage = {};
    engine::ComponentFactories::Clear();
    engine::Layers::Clear();
    engine::Scene::Reset();
    engine::Resources::ClearCache();
    engine::Resources::ClearLoaders();
    engine::DataFolders::Reset();
    engine::Host::Set(nullptr);
}

// ---- Time ----

void GameProgram::TellPlayedTime() const {
    if (!std::getenv("MERIDIAN_PLAYED_TIME")) return;
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStartedAt).count();
    std::printf("[played] %.1f game seconds in %.1f real seconds\n", engine::Time::RealSeconds(), real);
}

void GameProgram::Step(int frames) {
    mHeadless->Step(frames);
}

void GameProgram::StepSeconds(float seconds) {
    Step(static_cast<int>(std::lround(seconds / engine::Time::cFixedDelta)));
}

bool GameProgram::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / engine::Time::cFixedDelta));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

// ---- Pages ----

game::FHUD* GameProgram::Hud() {
    return game::FApp::HUD.Get();
}

bool GameProgram::WaitForTitlePage(float maxSeconds) {
    return StepUntil([] { return Hud() != nullptr; }, maxSeconds) &&
           WaitForPage(Hud()->PageMeridianMainMenu.Get(), maxSeconds);
}

bool GameProgram::PlayFromTitlePage() {
    if (!ClickButton("PageMainMenu.NewGameButton", cIntroSeconds)) return false;
    game::FPageGameModeChoice* choice = Hud()->PageGameModeChoice.Get();
    if (!WaitForPage(choice)) return false;
    const bool clicked = ClickWhenShown([choice]() -> ui2d::FNode* {
        return choice->SaveButtons().empty() ? nullptr : choice->SaveButtons().front()->Button();
    });
    return clicked && WaitForWorld();
}

game::FUIPage* GameProgram::TopPage() {
    game::FHUD* hud = Hud();
    return hud ? hud->TopPage() : nullptr;
}

bool GameProgram::WaitForPage(const game::FUIPage* page, float maxSeconds) {
    return page && StepUntil([page] { return TopPage() == page && page->On && !page->IsTransitioning(); }, maxSeconds);
}

ui2d::FUIButton* GameProgram::Button(std::string_view name) {
    game::FUIPage* page = TopPage();
    // A button's node takes its name after the kind's own prefix.
    const std::string nodeName = "Button" + std::string(name);
    return page ? dynamic_cast<ui2d::FUIButton*>(page->FindChildWithName(nodeName, true)) : nullptr;
}

bool GameProgram::ClickButton(std::string_view name, float maxSeconds) {
    return ClickWhenShown([name]() -> ui2d::FNode* { return Button(name); }, maxSeconds);
}

bool GameProgram::ClickWhenShown(const std::function<ui2d::FNode*()>& find, float maxSeconds) {
    const auto shown = [&find] {
        ui2d::FNode* node = find();
        auto* button = dynamic_cast<ui2d::FUIButton*>(node);
        // A page that slides or fades in is clicked once it has come to rest.
        const game::FUIPage* top = TopPage();
        return node && Shown(*node) && (!button || button->Enabled()) && top && !top->IsTransitioning();
    };
    if (!StepUntil(shown, maxSeconds)) return false;
    Click(PixelOf(*find()));
    return true;
}

// ---- The pointer and the keys ----

engine::Vector2 GameProgram::PixelOf(ui2d::FNode& node) {
    // Extents are measured in the parent.
    const engine::Rect local = node.Extents();
    ui2d::FNode* parent = node.Parent();
    const engine::Vector2 centre{local.x + local.width / 2.0f, local.y + local.height / 2.0f};
    return parent ? parent->LocalToScreen(centre) : ui2d::Tessera::GlobalPosToScreen(centre);
}

void GameProgram::Click(engine::Vector2 pixel) {
    // The press lands in the next frame's input, which sees the world as this frame leaves it: as it was drawn.
    mHeadless->MouseMove(pixel);
    mHeadless->MouseDown(pixel);
    Step(cClickFrames);
    mHeadless->MouseUp(pixel);
    Step();
}

void GameProgram::PressKey(engine::Key key) {
    mHeadless->Press(key);
    Step(cKeyFrames);
    mHeadless->Release(key);
    Step();
}

// ---- The world ----

game::FWorld* GameProgram::World() {
    return game::FWorld::Current();
}

game::FUnit* GameProgram::Player() {
    return game::FWorld::Player.Get();
}

bool GameProgram::WaitForWorld(float maxSeconds) {
    return StepUntil(
        [] {
            game::FWorld* world = World();
            return world && world->State() == game::FWorld::GameState::RUNNING && world->InputEnabled();
        },
        maxSeconds);
}

bool GameProgram::WaitForStillView(float maxSeconds) {
    std::optional<engine::Vector3> last;
    int still = 0;
    return StepUntil(
        [&last, &still] {
            game::FWorld* world = World();
            engine::Camera* camera = world ? world->Camera() : nullptr;
            if (!camera) return false;
            const engine::Vector3 now = camera->Owner()->Position();
            still = last && *last == now ? still + 1 : 0;
            last = now;
            return still >= cStillViewFrames;
        },
        maxSeconds);
}

engine::Vector2 GameProgram::PixelOfTile(math::FPoint2 tile) {
    return PixelOfPoint({static_cast<float>(tile.x), static_cast<float>(tile.y)});
}

engine::Vector2 GameProgram::PixelOfPoint(engine::Vector2 world) {
    game::FWorld* current = World();
    engine::Camera* camera = current ? current->Camera() : nullptr;
    if (!camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

void GameProgram::ClickTile(math::FPoint2 tile) {
    Click(PixelOfTile(tile));
}

void GameProgram::ClickTowards(math::FPoint2 tile) {
    game::FWorld* world = World();
    engine::Camera* camera = world ? world->Camera() : nullptr;
    engine::Vector2 pixel = PixelOfTile(tile);
    if (camera && !camera->ContainsScreenPoint(pixel)) {
        // Beyond the view a person clicks at its edge on the way there, a tile inside it.
        const engine::Rect view = camera->PixelRect();
        const float inset = std::abs(PixelOfTile({1, 0}).x - PixelOfTile({0, 0}).x);
        pixel.x = std::clamp(pixel.x, view.x + inset, view.x + view.width - inset);
        pixel.y = std::clamp(pixel.y, view.y + inset, view.y + view.height - inset);
    }
    Click(pixel);
}

bool GameProgram::WalkTo(math::FPoint2 tile, float maxSeconds) {
    return WalkUntil(
        tile, [tile] { return Player() && Player()->TilePosition() == tile; }, maxSeconds);
}

bool GameProgram::WalkUntil(math::FPoint2 tile, const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / engine::Time::cFixedDelta));
    for (int frame = 0; frame < frames && !done();) {
        ClickTowards(tile);
        frame += cClickFrames + 2;
        // Walks until it is done or stops short, whichever comes first.
        math::FPoint2 last = math::FPoint2::invalid;
        for (int still = 0; frame < frames && !done() && still < cStillFrames; ++frame) {
            const math::FPoint2 now = Player() ? Player()->TilePosition() : math::FPoint2::invalid;
            still = now == last ? still + 1 : 0;
            last = now;
            Step();
        }
    }
    return done();
}

bool GameProgram::WalkIntoRoom(const game::FRoom* room, float maxSeconds) {
    game::FWorld* world = World();
    game::FRoom* here = world ? world->CurrentRoom() : nullptr;
    if (!here || !room) return false;
    if (here == room) return true;
    // A tile of this room's border whose neighbour across the edge is an open tile of the other room.
    std::optional<math::FPoint2> door;
    for (int x = here->X(); x < here->X() + here->Width() && !door; ++x)
        for (int y = here->Y(); y < here->Y() + here->Height() && !door; ++y) {
            const bool border = x == here->X() || y == here->Y() || x == here->X() + here->Width() - 1 ||
                                y == here->Y() + here->Height() - 1;
            const game::FTile* tile = here->GetTile({x, y});
            if (!border || !tile || !tile->TerrainPassable()) continue;
            for (const math::FPoint2 step : {math::FPoint2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const math::FPoint2 beyond{x + step.x, y + step.y};
                const game::FTile* other = room->GetTile(beyond);
                if (other && other->TerrainPassable()) door = math::FPoint2{x, y};
            }
        }
    if (!door) return false;
    // The camera's glide into the room ends the change.
    return WalkUntil(
               *door, [room] { return World() && World()->CurrentRoom() == room; }, maxSeconds) &&
           WaitForWorld(maxSeconds);
}

}  // namespace testing_support
