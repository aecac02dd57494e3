// The shipped campaign's worlds loaded in turn, by the console's load, as a tester walking the campaign would: once
// every world has been loaded (the caches of pictures, sounds and templates filled), loading on must not grow the
// engine's live objects or the program's memory. MERIDIAN_WORLD_LOADS sets how many loads follow the warm-up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "data/FWorldManager.h"
#include "debug/console/FConsoleCommands.h"
#include "engine/Object.h"
#include "hardening/ProgramTest.h"
#include "hardening/RunLength.h"
#include "support/GameProgram.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace hardening_tests {
namespace {

using testing_support::GameProgram;

/// Loads after the warm-up when MERIDIAN_WORLD_LOADS is not set: a short run.
constexpr int cDefaultLoads = 20;
/// The most a world takes to load and start, and the frames it then plays before the next load.
constexpr float cMostLoadSeconds = 60.0f;
constexpr int cPlayedFrames = 30;
/// Objects a world may hold more or less from one load to the next: effects and tweens that are under way.
constexpr std::size_t cObjectSlack = 200;
/// Memory the allocator may keep in hand from one load to the next.
constexpr long cMemorySlackKiB = 16 * 1024;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class WorldLoadsTest : public ProgramTest {
protected:
    /// Loads a world as the console does and plays a few frames of it.
    void Load(const std::string& name) {
        game::FConsoleCommands::Load(name);
        ASSERT_TRUE(mGame->StepUntil(
            [&name] {
                game::FWorld* world = GameProgram::World();
                return world && world->ProtoWorld() && world->ProtoWorld()->Name() == name &&
                       world->State() == game::FWorld::GameState::RUNNING;
            },
            cMostLoadSeconds))
            << name;
        ASSERT_NE(GameProgram::World()->CurrentRoom(), nullptr) << name;
        ASSERT_NE(GameProgram::Player(), nullptr) << name;
        mGame->Step(cPlayedFrames);
    }
    /// Every world of the catalogue but the ending, which plays on to the title page by itself.
    static std::vector<std::string> Worlds() {
        std::vector<std::string> names;
        for (const auto& [name, world] : game::FApp::WorldManager->ProtoWorlds())
            if (world && !world->NoSave()) names.push_back(name);
        return names;
    }
};

TEST_F(WorldLoadsTest, LiveObjectsAndMemoryComeBackToWhereTheyWere) {
    ASSERT_TRUE(StartAtTheTitle());
    ASSERT_TRUE(mGame->PlayFromTitlePage());
    const std::vector<std::string> worlds = Worlds();
    ASSERT_FALSE(worlds.empty());
    // The warm-up fills every cache once.
    for (const std::string& name : worlds) ASSERT_NO_FATAL_FAILURE(Load(name));
    ASSERT_NO_FATAL_FAILURE(Load(worlds.front()));
    const std::size_t objects = engine::Object::LiveCount();
    const long memory = ResidentKiB();

    const int loads = static_cast<int>(RunLength("MERIDIAN_WORLD_LOADS", cDefaultLoads));
    for (int load = 0; load < loads; ++load) ASSERT_NO_FATAL_FAILURE(Load(worlds[load % worlds.size()]));
    ASSERT_NO_FATAL_FAILURE(Load(worlds.front()));
    const std::size_t objectsAfter = engine::Object::LiveCount();
    const long memoryAfter = ResidentKiB();
    std::printf("%d world loads: live objects %zu -> %zu, resident memory %ld -> %ld KiB\n", loads + 1, objects,
                objectsAfter, memory, memoryAfter);
    EXPECT_LE(objectsAfter, objects + cObjectSlack);
#if !defined(MERIDIAN_SANITIZE)
    // The sanitizers keep freed memory in quarantine: only the plain build measures it.
    EXPECT_LE(memoryAfter, memory + cMemorySlackKiB);
#endif
}

}  // namespace
}  // namespace hardening_tests
