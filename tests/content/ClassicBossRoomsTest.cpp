// The shipped boss fights in an Old Lantern slot: foes beaten outside an encounter room stand again when their room
// is built anew, but a boss fight once won stays won. Its boss and every foe that fought beside him stay gone, so
// the room is no boss room again; an ordinary foe of the same world comes back, as that slot's foes do.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/BossKinds.h"
#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

struct WonFight {
    const char* World;
    const char* Room;
    /// The units of the fight, by the names the map gives them.
    std::vector<std::string> Fight;
    /// An ordinary foe of the world, beaten too, which comes back.
    const char* Foe = nullptr;
};

void PrintTo(const WonFight& c, std::ostream* os) {
    *os << c.World;
}

class ClassicBossRoom : public ShippedDataFixture, public ::testing::WithParamInterface<WonFight> {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        RegisterBossKinds();
        game::FApp::PlayerStats->SetSaveType(game::FPlayerStats::SaveTypes::CLASSIC);
    }
    static game::FPlayerStats& Stats() { return *game::FApp::PlayerStats; }

    /// Takes the named units out of their rooms, as their fall does.
    void Beat(const std::vector<std::string>& names) {
        for (const auto& room : World()->Rooms()) {
            const std::vector<engine::Ref<game::FUnit>> units = room->Units();
            for (const auto& unit : units)
                if (std::find(names.begin(), names.end(), unit->Name) != names.end())
                    room->RemoveUnitImmediate(unit.Get());
        }
    }
    static bool Stands(const std::string& name) {
        for (const auto& room : World()->Rooms())
            for (const auto& unit : room->Units())
                if (unit->Name == name && unit->AliveAndWell()) return true;
        return false;
    }
};

TEST_P(ClassicBossRoom, StaysWonWhileItsWorldsFoesComeBack) {
    const WonFight& c = GetParam();
    ASSERT_NE(LoadWorld(c.World), nullptr);
    for (const auto& name : c.Fight) ASSERT_TRUE(Stands(name)) << name;
    std::vector<std::string> beaten = c.Fight;
    if (c.Foe) beaten.emplace_back(c.Foe);
    Beat(beaten);

    // The rooms are recorded as walking out of them records them, and the slot is stored.
    for (const auto& room : World()->Rooms()) Stats().HardSaveRoom(*room, true);
    Stats().SavePlayerState(nullptr, false);
    Stats().Reset();
    ASSERT_NE(LoadWorld(c.World), nullptr);

    for (const auto& name : c.Fight) EXPECT_FALSE(Stands(name)) << name << " fights again";
    EXPECT_FALSE(Room(c.Room)->IsBossRoom());
    if (c.Foe) {
        EXPECT_TRUE(Stands(c.Foe)) << c.Foe;
    }

    // Walked into again, input held through the camera's glide as a walk over its border holds it: the glide's
    // end gives it back, since no boss of the room lives to do so.
    World()->SetInputEnabled(false);
    World()->SetCurrentRoom(Room(c.Room), true, true);
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));
    EXPECT_FALSE(World()->InBossEncounter());
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFights, ClassicBossRoom,
    ::testing::Values(WonFight{"WatchHouse", "Room_1", {"SquadSergeant", "BossGuard"}},
                      WonFight{"Tollhouse", "Room_1", {"Corriden"}, "YardRat"},
                      WonFight{"Alembic", "Room_1", {"Alchemist"}, "StillRat"},
                      WonFight{"Athenaeum", "Room_1", {"ArchiveWarden", "Archivist"}, "StackConstable0"},
                      WonFight{"DrownedChapel", "Room_1", {"Undertow", "EastReach", "WestReach"}}),
    [](const auto& info) { return std::string(info.param.World); });

}  // namespace
}  // namespace content_tests
