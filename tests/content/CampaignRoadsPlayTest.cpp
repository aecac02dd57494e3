// The campaign's roads with the shipped data: from the town, by taps, into each dungeon's first room and back to
// the door it was entered by; the town's gates, which hold a way shut until its requirement holds; and the
// fishwife, who always points at the next way.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueLine.h"
#include "data/FDialogueManager.h"
#include "data/FEntryData.h"
#include "data/FProtoCollectible.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoRoom.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "hud/pages/FMapMarker.h"
#include "hud/pages/FMapMarkerManager.h"
#include "hud/pages/FPageWorldMap.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/theater/FWorldCinematic.h"
#include "world/theater/FWorldTheater.h"

namespace content_tests {
namespace {

/// Taps on a way before giving up, and the game time each one's walk and the world's change may take.
constexpr int cMostTaps = 4;
constexpr float cTapSeconds = 3.0f;
/// The harbour at dusk is watched for its six seconds before the quay comes back.
constexpr float cDuskSeconds = 8.0f;
/// Frames for the walk to the lantern hall's door, the hall and the way back (no film plays in the tests).
constexpr int cHallFrames = 1200;

struct Road {
    const char* town;               // the town's map the way leaves from
    const char* startEntry;         // where Garrick stands in it before the first tap
    const char* way;                // the way's name: its entries are "To" + way and "From" + way
    const char* world;              // the world it leads into
    std::vector<const char*> held;  // the Crispels that open its gate
    int chapter;                    // the slot's chapter before it
    const char* backTo;             // the entry Garrick comes back to ("" for the quay's start, after the dusk scene)
    std::vector<const char*> kept;  // what the dungeon keeps that its world map counts
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.way;
}

const Road cRoads[] = {
    {"VesperQuay", "FromSquare", "Cistern", "Cistern", {}, 0, "", {"CrispelLighthouse"}},
    {"Vesper", "Square", "WatchHouse", "WatchHouse", {"CrispelLighthouse"}, 1, "FromWatchHouse", {"CrispelWatchHouse"}},
    {"Vesper",
     "Square",
     "Tollhouse",
     "Tollhouse",
     {"CrispelLighthouse", "CrispelWatchHouse"},
     2,
     "FromTollhouse",
     {"CrispelTollhouse"}},
    {"VesperQuay",
     "FromSquare",
     "Gearworks",
     "Gearworks",
     {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse"},
     3,
     "FromGearworks",
     {"BrassPlate_000", "BrassPlate_001", "BrassPlate_002"}},
    {"Vesper",
     "FromQuay",
     "Alembic",
     "Alembic",
     {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse"},
     5,
     "FromAlembic",
     {"CrispelAlembic"}},
    {"Vesper",
     "FromQuay",
     "Athenaeum",
     "Athenaeum",
     {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse", "CrispelAlembic"},
     6,
     "FromAthenaeum",
     {"CrispelAthenaeum", "LanternReel"}},
    {"Vesper",
     "FromQuay",
     "Weirmill",
     "Weirmill",
     {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse"},
     4,
     "FromWeirmill",
     {}},
    {"VesperQuay",
     "FromSquare",
     "Mere",
     "DrownedChapel",
     {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse", "CrispelAlembic", "CrispelAthenaeum"},
     7,
     "FromMere",
     {"CrispelChapel"}},
};

/// The shipped data, with the helpers that find a way and take it.
class CampaignFixture : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FWorldCinematic::RegisterKind();
    }

    /// The room of the loaded world that holds the entry, and the entry's tile.
    static std::optional<std::pair<game::FRoom*, math::FPoint2>> FindEntry(const std::string& name) {
        for (const auto& room : World()->Rooms())
            for (const game::FEntryData& entry : room->ProtoRoom().EntryDatas())
                if (entry.Name == name) return std::make_pair(room.Get(), entry.Position);
        return std::nullopt;
    }

    std::string TapUntilTheWorldChanges(math::FPoint2 tile) {
        return ShippedDataFixture::TapUntilTheWorldChanges(tile, cMostTaps, cTapSeconds);
    }
};

class CampaignRoadsPlayTest : public CampaignFixture, public testing::WithParamInterface<Road> {
protected:
    /// Walks Garrick by taps from the town through the way's door into the dungeon's first room.
    void TapIntoTheDungeon(const Road& road) {
        for (const char* crispel : road.held) game::FApp::PlayerStats->AddCollectible(crispel);
        game::FApp::PlayerStats->SetCurrentChapter(road.chapter);
        game::FPlayerStartParams start;
        start.EntryPoint = road.startEntry;
        ASSERT_NE(LoadWorld(road.town, start), nullptr);
        EXPECT_EQ(UnitNamed(std::string(road.way) + "Gate"), nullptr) << "the gate is open";

        const auto door = FindEntry(std::string("To") + road.way);
        ASSERT_TRUE(door) << road.way;
        ASSERT_EQ(TapUntilTheWorldChanges(door->second), road.world);
        const auto arrival = FindEntry("Entrance");
        ASSERT_TRUE(arrival);
        EXPECT_EQ(World()->CurrentRoom(), arrival->first);
        EXPECT_EQ(World()->CurrentRoom(), World()->Rooms().front().Get()) << "the dungeon's first room";
        EXPECT_EQ(Player()->TilePosition(), arrival->second);
    }

    /// Garrick has left the dungeon, into the world named `back`: he comes out in the town before the way's door,
    /// or on the quay after the dusk scene.
    void ExpectBackInTheTown(const Road& road, std::string back) {
        if (*road.backTo == '\0') {
            ASSERT_EQ(back, "HarbourDusk") << "the dusk scene on the way up";
            StepGameSeconds(cDuskSeconds);
            ASSERT_TRUE(StepUntilStarted());
            back = WorldName();
        }
        ASSERT_EQ(back, road.town);
        if (*road.backTo == '\0') {
            EXPECT_EQ(World()->CurrentRoom(), World()->Rooms().front().Get());
        } else {
            const auto home = FindEntry(road.backTo);
            ASSERT_TRUE(home);
            EXPECT_EQ(Player()->TilePosition(), home->second) << "back before the door it was entered by";
        }
    }
};

TEST_P(CampaignRoadsPlayTest, TapsTakeGarrickFromTheTownIntoTheFirstRoomAndBack) {
    const Road& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(TapIntoTheDungeon(road));
    const auto stair = FindEntry("ToQuay");
    ASSERT_TRUE(stair);
    ExpectBackInTheTown(road, TapUntilTheWorldChanges(stair->second));
}

// The world map of each dungeon counts what it keeps, and its leave button takes Garrick where the stair up does.
TEST_P(CampaignRoadsPlayTest, TheWorldMapCountsWhatTheDungeonKeepsAndLeavesWhereTheStairDoes) {
    const Road& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(TapIntoTheDungeon(road));
    std::vector<std::int32_t> counted;
    for (const auto& counter : game::FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld()))
        counted.insert(counted.end(), counter.DBIDs.begin(), counter.DBIDs.end());
    std::vector<std::int32_t> kept;
    for (const char* name : road.kept) {
        const game::FProtoCollectible* collectible = game::FApp::ProtoCollectibleManager->GetProtoCollectible(name);
        ASSERT_NE(collectible, nullptr) << name;
        kept.push_back(collectible->DBID());
    }
    EXPECT_EQ(counted, kept);

    ASSERT_TRUE(game::FPageWorldMap::TryLeaveThroughExit(*World())) << "the dungeon has a way out from its map";
    ASSERT_TRUE(StepUntil([&road] { return WorldName() != road.world; }, cTapSeconds));
    ASSERT_TRUE(StepUntilStarted());
    ExpectBackInTheTown(road, WorldName());
}

INSTANTIATE_TEST_SUITE_P(Roads, CampaignRoadsPlayTest, testing::ValuesIn(cRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.way); });

using CampaignGatesPlayTest = CampaignFixture;

// A new game: every way of the square and the lane but the Cistern's is shut by its gate, and a tap on the
// watch-house's door reads out the gate instead of leaving the town.
TEST_F(CampaignGatesPlayTest, ANewGameFindsTheTownsWaysShutAndAGateHoldsGarrickBack) {
    game::FPlayerStartParams start;
    start.EntryPoint = "Square";
    ASSERT_NE(LoadWorld("Vesper", start), nullptr);
    for (const char* way : {"LanternHall", "WatchHouse", "Tollhouse", "Alembic", "Athenaeum", "Weirmill"}) {
        const game::FUnit* gate = UnitNamed(std::string(way) + "Gate");
        ASSERT_NE(gate, nullptr) << way;
        EXPECT_TRUE(gate->IsTag("MapBlocker")) << way;
    }
    const game::FUnit* gate = UnitNamed("WatchHouseGate");
    const math::FPoint2 door = gate->TilePosition();
    for (int tap = 0; tap < cMostTaps; ++tap) {
        TapTile(door);
        StepGameSeconds(cTapSeconds);
    }
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Vesper");
    EXPECT_NE(Player()->TilePosition(), door);
}

// Her sets are tried in file order and the first whose requirements hold is spoken, so the furthest step must
// come first: with the progress of each row she speaks of the way the row names (and, at the chase's step, of the
// weir mill after it).
TEST_F(CampaignGatesPlayTest, TheFishwifePointsAtTheNextWayAtEveryStep) {
    struct Step {
        const char* crispel;  // brought home at this step ("" for none)
        int chapter;
        const char* line;
        const char* then = "";  // her second line, if the step has one
    };
    const Step steps[] = {
        {"", 0, "Fishwife.Cistern1"},
        {"CrispelLighthouse", 1, "Fishwife.Hint.WatchHouse"},
        {"CrispelWatchHouse", 2, "Fishwife.Hint.Tollhouse"},
        {"CrispelTollhouse", 3, "Fishwife.Hint.Gearworks"},
        {"", 4, "Fishwife.Hint.CoopersRow", "Fishwife.Hint.Weirmill"},
        {"", 5, "Fishwife.Hint.Alembic"},
        {"CrispelAlembic", 6, "Fishwife.Hint.Athenaeum"},
        {"CrispelAthenaeum", 7, "Fishwife.Hint.Mere"},
        {"CrispelChapel", 8, "Fishwife.Hint.Done"},
    };
    const auto dialogues = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    ASSERT_NE(dialogues, nullptr);
    for (const Step& step : steps) {
        if (*step.crispel != '\0') game::FApp::PlayerStats->AddCollectible(step.crispel);
        game::FApp::PlayerStats->SetCurrentChapter(step.chapter);
        const game::FDialogueLine* line = dialogues->GetDialogLine("VesperQuay", "Fishwife", 0);
        ASSERT_NE(line, nullptr) << step.line;
        EXPECT_EQ(line->Line(), step.line);
        if (*step.then == '\0') continue;
        const game::FDialogueLine* then = dialogues->GetDialogLine("VesperQuay", "Fishwife", 1);
        ASSERT_NE(then, nullptr) << step.then;
        EXPECT_EQ(then->Line(), step.then);
    }
}

// The lantern hall shows the reel the Company carried off: shut without it, however far the chapters have come;
// once the reel is held the hall opens, and its reel over, the square comes back.
TEST_F(CampaignGatesPlayTest, TheLanternHallOpensOnceItsReelIsHeldAndLeadsBackToTheSquare) {
    game::FWorldTheater::RegisterKind();
    game::FApp::PlayerStats->SetCurrentChapter(8);
    game::FPlayerStartParams start;
    start.EntryPoint = "Square";
    ASSERT_NE(LoadWorld("Vesper", start), nullptr);
    EXPECT_NE(UnitNamed("LanternHallGate"), nullptr) << "no reel, no show";
    game::FApp::PlayerStats->AddCollectible("LanternReel");
    ASSERT_NE(LoadWorld("Vesper", start), nullptr);
    EXPECT_EQ(UnitNamed("LanternHallGate"), nullptr);
    const auto door = FindEntry("ToLanternHall");
    ASSERT_TRUE(door);
    ASSERT_TRUE(TapTile(door->second));
    bool seated = false;
    for (int frame = 0; frame < cHallFrames && !(seated && WorldName() == "Vesper"); ++frame) {
        StepFrames(1);
        seated = seated || WorldName() == "LanternHall";
    }
    EXPECT_TRUE(seated) << "the hall was entered";
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(WorldName(), "Vesper");
    EXPECT_EQ(World()->CurrentRoom(), World()->Rooms().front().Get()) << "the square";
}

// Each chapter quest's marker stands on its way out of the town, where the map's lock of a shut way also shows.
TEST_F(CampaignGatesPlayTest, EachWaysMarkerStandsOnItsDoorInTheTown) {
    const auto catalogue = game::FWorldManager::CreateFromFile("Data/Worlds");
    const auto markers = game::FMapMarkerManager::CreateFromFile("Data/MapMarkers");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(markers, nullptr);
    for (const char* way : {"Cistern", "WatchHouse", "Tollhouse", "Gearworks", "CoopersRow", "Alembic", "Athenaeum",
                            "Mere", "LanternHall", "Weirmill"}) {
        const game::FMapMarker* marker = markers->GetMapMarker(std::string("Marker") + way);
        ASSERT_NE(marker, nullptr) << way;
        game::FProtoWorld* town = catalogue->GetProtoWorld(marker->Map);
        ASSERT_NE(town, nullptr) << way;
        ASSERT_TRUE(town->Init() || town->Initialized());
        std::optional<math::FPoint2> door;
        for (const game::FProtoRoom& room : town->ProtoRooms())
            for (const game::FEntryData& entry : room.EntryDatas())
                if (entry.Name == std::string("To") + way) door = entry.Position;
        ASSERT_TRUE(door) << way;
        EXPECT_EQ(marker->Position, *door) << way;
    }
}

}  // namespace
}  // namespace content_tests
