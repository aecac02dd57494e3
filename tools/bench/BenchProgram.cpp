/*
 * Starts the game inside the bench process and drives it one frame at a time, so that each frame's
 * cost can be measured. The constructor sets up resources, host and display before it starts the
 * application and loads the first scene. From then on game time moves only through Frame, and
 * loading a world, entering a boss room and saving all ask the game for something and then step
 * frames through FramesUntil. The game's state is reached through its globals, and its pointers
 * are checked before use because a world or page may not exist yet.
 */
#include "BenchProgram.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "ProcessFigures.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/DisplayBackend.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "math/FPoint2.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace bench {
namespace {

constexpr std::string_view cFirstScene = "Start";
// Shared by the window and the silent display, so both modes run at one screen size.
constexpr int cScreenWidth = 1334;
constexpr int cScreenHeight = 750;
// Seconds as FramesUntil counts them: the machine's clock in a window, game time without one.
constexpr double cWorldSeconds = 30.0;
constexpr double cBossSeconds = 30.0;
/// Long enough for the save worker to compress and write the player data.
constexpr double cSaveSeconds = 1.0;

/// A display of the game's size that draws nothing, as the headless harness has it.
engine::DisplayBackend SilentDisplay() {
    // The functions below each hold a share of this flag, so it outlives this call and they agree
    // on whether the display is open.
    auto open = std::make_shared<bool>(false);
    engine::DisplayBackend backend;
    backend.open = [open](const engine::DisplayOptions&, std::string*) { return *open = true; };
    backend.close = [open] { *open = false; };
    backend.isOpen = [open] { return *open; };
    backend.size = [] { return engine::Vector2Int{cScreenWidth, cScreenHeight}; };
    backend.pacedRate = [] { return 0.0; };
    return backend;
}

double MillisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

BenchProgram::BenchProgram(const std::filesystem::path& assets, const std::filesystem::path& dataFolder,
                           Display display)
    : mDisplay(display) {
    engine::Resources::SetAssetsFolder(assets);
    engine::RegisterEngineLoaders();
    engine::RegisterEngineComponentFactories();
    game::FApp::RegisterComponentFactories();
    engine::DataFolders::SetPersistentData(dataFolder);
    engine::DataFolders::OpenPreferences();
    engine::DesktopHost::Settings host;
    // Nothing leaves the bench: an address the game opens goes nowhere.
    host.launcher = [](const std::vector<std::string>&) { return false; };
    engine::Host::Set(std::make_unique<engine::DesktopHost>(std::move(host)));
    // Put in place before Application::Start, as the host is.
    if (display == Display::None) engine::DisplayBackend::Set(SilentDisplay());
    engine::Application::Setup setup;
    setup.window = {cScreenWidth, cScreenHeight, false, false};
    std::string problem;
    mStarted = engine::Application::Start(setup, &problem);
    if (!mStarted) {
        std::fprintf(stderr, "meridian_bench: %s\n", problem.c_str());
        return;
    }
    if (display == Display::None) engine::Application::SetFocused(true);
    // Started() therefore needs both the application and the first scene; only a failure of the
    // former prints its problem.
    mStarted = engine::Scene::Load(cFirstScene);
}

BenchProgram::~BenchProgram() {
    engine::Application::Shutdown();
    game::FApp::Shutdown();
    engine::Preferences::Close();
}

// Processor time rather than elapsed time, so the sleep in a window's pass adds nothing.
double BenchProgram::Frame() {
    const double start = ThreadCpuMillis();
    if (mDisplay == Display::Window)
        engine::Application::RunFrame();
    else
        engine::Application::StepFrame(engine::Time::cFixedDelta);
    return ThreadCpuMillis() - start;
}

// The condition is tested before each frame: if it already holds, no frame runs and `longest`
// stays as it was. `longest` is only ever raised, so the caller sets its starting value and may
// carry it through several waits. A quit request ends the wait as running out of time does.
bool BenchProgram::FramesUntil(const std::function<bool()>& done, double seconds, double* longest) {
    const auto start = std::chrono::steady_clock::now();
    const double gameStart = engine::Time::RealSeconds();
    while (!done()) {
        const bool outOfTime = mDisplay == Display::Window ? MillisSince(start) > seconds * 1000.0
                                                           : engine::Time::RealSeconds() - gameStart > seconds;
        if (outOfTime || engine::Application::QuitRequested()) return false;
        const double length = Frame();
        if (longest && length > *longest) *longest = length;
    }
    return true;
}

// `count` must not be negative: the cast would turn it into a huge size and reserve would throw.
std::vector<double> BenchProgram::Frames(int count) {
    std::vector<double> lengths;
    lengths.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lengths.push_back(Frame());
    return lengths;
}

// Can be polled from the first frame on, since a missing HUD or page just gives false. With
// `arrived` false, a page still in transition counts too.
bool BenchProgram::TitlePageShown(bool arrived) const {
    game::FHUD* hud = game::FApp::HUD.Get();
    if (!hud || !hud->Initialized()) return false;
    game::FUIPage* title = hud->PageMeridianMainMenu.Get();
    return title && hud->TopPage() == title && title->On && !(arrived && title->IsTransitioning());
}

game::FWorld* BenchProgram::World() {
    return game::FWorld::Current();
}

bool BenchProgram::WorldRuns() {
    game::FWorld* world = World();
    return world && world->State() == game::FWorld::GameState::RUNNING && world->InputEnabled();
}

bool BenchProgram::LoadWorld(const std::string& name, double* longest) {
    game::FHUD* hud = game::FApp::HUD.Get();
    if (!hud) return false;
    if (game::FApp::World) {
        game::FApp::DestroyWorld(true);
        ui2d::Tessera* driver = ui2d::Tessera::Instance();
        if (!driver || !game::FHUD::CreateWorld) return false;
        driver->StartTask(game::FHUD::CreateWorld(name));
    } else {
        hud->LoadLevel(name, {}, {}, false);
    }
    // The old world may still run for a frame while it goes.
    Frame();
    // WorldRuns accepts whichever world is current, without checking its name, so a wait begun
    // while the old world still ran would end at once.
    return FramesUntil(&BenchProgram::WorldRuns, cWorldSeconds, longest);
}

bool BenchProgram::EnterBossRoom(const std::string& boss) {
    game::FWorld* world = World();
    game::FUnit* unit = world ? world->GetUnitByName(boss) : nullptr;
    game::FRoom* room = unit ? unit->Room() : nullptr;
    // A missing world, unit or room all end up as a null room, so this one check also covers
    // `world` below.
    if (!room) return false;
    world->ForceChangeCurrentRoom(room, true);
    room->PlayerEntranceComplete();
    // WorldRuns comes first because it proves World() is not null before the encounter is asked
    // for.
    return FramesUntil([] { return WorldRuns() && World()->InBossEncounter(); }, cBossSeconds);
}

bool BenchProgram::Save(double* longest) {
    game::FWorld* world = World();
    game::FPlayerStats* stats = game::FApp::PlayerStats.get();
    if (!world || !stats || !world->CurrentRoom()) return false;
    // The clock starts before the save call because Frame times only itself: a call of 3 ms and a
    // frame of 5 ms count as 8, not 5.
    const double start = ThreadCpuMillis();
    stats->SavePlayerState(world->CurrentRoom(), true);
    // The frame that saved includes the call itself.
    Frame();
    const double first = ThreadCpuMillis() - start;
    if (longest && first > *longest) *longest = first;
    // The condition never holds, so frames run for the whole time and the false result means
    // nothing here.
    FramesUntil([] { return false; }, cSaveSeconds, longest);
    return true;
}

int BenchProgram::SpawnUnits(const std::string& prototype, int count) {
    game::FWorld* world = World();
    game::FRoom* room = world ? world->CurrentRoom() : nullptr;
    // The outermost ring of tiles is left free, so a room two tiles wide or high has none to fill,
    // and the remainder below would divide by zero.
    if (!room || room->Width() <= 2 || room->Height() <= 2) return 0;
    int made = 0;
    const int innerWidth = room->Width() - 2;
    const int innerHeight = room->Height() - 2;
    for (int i = 0; i < count; ++i) {
        // Row by row, starting over when the tiles run out. In a 12 by 8 room the inner 10 by 6
        // gives 60 cells: unit 73 takes cell 13, column 3 of row 1, which is tile X + 4, Y + 2.
        const int cell = i % (innerWidth * innerHeight);
        const math::FPoint2 tile{room->X() + 1 + cell % innerWidth, room->Y() + 1 + cell / innerWidth};
        int id = 0;
        if (world->SpawnUnitAtPosition(prototype, tile, id, true) == game::FRoom::SpawnUnitResult::Success) ++made;
    }
    return made;
}

}  // namespace bench
