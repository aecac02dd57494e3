// The world map's dungeon parts, over a world loaded from a tiny map.
#include <gtest/gtest.h>

#include "hud/pages/FPageWorldMap.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

class FPageWorldMapDungeonTest : public testing_support::WorldFixture {
protected:
    // Builds a map of ten by two tiles with a single room over all of it. The entry "Gate" at (7,
    // 1) lies away from the start at (1, 1), so a player's position tells which of the two was
    // used.
    static TestMap Dungeon(const std::string& name, const std::string& loadData) {
        TestMap map;
        map.Name = name;
        map.Rows = {"..........", ".........."};
        map.Rooms = {{{0, 0}, 10, 2}};
        map.Start = FPoint2(1, 1);
        map.Entries = {{"Gate", {7, 1}, "", -1}};
        // The attributes are pasted in as they stand, so callers must supply valid, quoted XML. An
        // empty string leaves the LoadData element out altogether.
        if (!loadData.empty()) map.WorldSettings = "<LoadData " + loadData + "/>";
        return map;
    }
};

TEST_F(FPageWorldMapDungeonTest, LeavingFollowsTheExitToItsWorldAndEntry) {
    struct Case {
        const char* dungeon;
        const char* exit;
        const char* arrivesIn;
        bool warns;
    };
    // An exit reads as world, dot, entry. A third part is ignored, while a name without a dot is
    // refused with a warning and the player stays in the same dungeon.
    const Case cases[] = {{"CisternA", "Town.Gate", "Town", false},
                          {"CisternB", "Town.Gate.Ignored", "Town", false},
                          {"CisternC", "Town", "CisternC", true}};
    for (const Case& c : cases) WriteMap(Dungeon(c.dungeon, std::string("Exit=\"") + c.exit + "\""));
    WriteMap(Dungeon("Town", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit);
        ASSERT_NE(LoadWorld(c.dungeon), nullptr);
        // The log keeps messages from earlier cases, so the count is taken before the attempt and
        // only the difference is judged.
        const std::size_t warnings =
            mLog->CountContaining("which is not in the correct format. Please contact your service provider.");
        EXPECT_EQ(FPageWorldMap::TryLeaveThroughExit(*World()), !c.warns);
        // The return value comes before the change of world is complete, so game time is run and
        // the world awaited before asking where the player is.
        StepGameSeconds(0.6f);
        ASSERT_TRUE(StepUntilStarted());
        EXPECT_EQ(World()->ProtoWorld()->Name(), c.arrivesIn);
        EXPECT_EQ(mLog->CountContaining("which is not in the correct format. Please contact your service provider."),
                  warnings + (c.warns ? 1u : 0u));
        if (!c.warns) {
            EXPECT_EQ(Player()->TilePosition(), FPoint2(7, 1)) << "at the exit's entry";
        }
        // Each case needs a fresh start, so the world is taken down and a frame run before the
        // next dungeon loads.
        FApp::DestroyWorld(false);
        StepFrames(1);
    }
}

TEST_F(FPageWorldMapDungeonTest, ADungeonCountsWhatItNamesAndOtherWorldsShowNone) {
    // The id list has a space after one comma and a part that is no number: the space is
    // tolerated, and "x" is skipped with one warning while 42 after it is still read.
    WriteMap(Dungeon("Cistern",
                     R"(DungeonItem="HUDKeyCard" DungeonItemDBIDs="40, 41,x,42" CrispelDBID="200" FilmDBID="7")"));
    // Town names an item sprite but lists no ids for it, which must give no item counter.
    WriteMap(Dungeon("Town", R"(DungeonItem="HUDKeyCard" CrispelDBID="200" FilmDBID="7")"));
    WriteMap(Dungeon("Works", R"(DungeonItem="HUDKeyCard" DungeonItemDBIDs="50,51")"));
    WriteMap(Dungeon("Square", R"(MapPack="Square")"));
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    using Counters = std::vector<FPageWorldMap::DungeonItemCounter>;
    const Counters counters = FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld());
    // The order is fixed as dungeon items, Crispel, film. A missing kind is left out rather than
    // kept as an empty counter, so later ones move up: in Town the Crispel is at index 0 and the
    // film at 1.
    ASSERT_EQ(counters.size(), 3u);
    // The item's sprite is the DungeonItem value with ".png" added, whereas the Crispel and film
    // sprites do not come from the map's settings.
    EXPECT_EQ(counters[0].Sprite, "HUDKeyCard.png");
    EXPECT_EQ(counters[0].DBIDs, (std::vector<std::int32_t>{40, 41, 42})) << "a part that is no id is left out";
    EXPECT_EQ(counters[1].Sprite, "HUDCrispel.png");
    EXPECT_EQ(counters[1].DBIDs, std::vector<std::int32_t>{200});
    EXPECT_EQ(counters[2].Sprite, "GarrickUpgrade000_Icon.png");
    EXPECT_EQ(counters[2].DBIDs, std::vector<std::int32_t>{7});
    EXPECT_EQ(mLog->CountContaining("holds 'x', which is no collectible id."), 1u);

    FApp::DestroyWorld(false);
    StepFrames(1);
    ASSERT_NE(LoadWorld("Town"), nullptr);
    const Counters keptOnly = FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld());
    ASSERT_EQ(keptOnly.size(), 2u) << "without the list of its items a dungeon still counts its Crispel and film";
    EXPECT_EQ(keptOnly[0].Sprite, "HUDCrispel.png");
    EXPECT_EQ(keptOnly[1].DBIDs, std::vector<std::int32_t>{7});

    FApp::DestroyWorld(false);
    StepFrames(1);
    ASSERT_NE(LoadWorld("Works"), nullptr);
    const Counters itemsOnly = FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld());
    ASSERT_EQ(itemsOnly.size(), 1u) << "a dungeon without a Crispel or a film counts its items alone";
    EXPECT_EQ(itemsOnly[0].DBIDs, (std::vector<std::int32_t>{50, 51}));

    FApp::DestroyWorld(false);
    StepFrames(1);
    ASSERT_NE(LoadWorld("Square"), nullptr);
    // Square does have a LoadData element, but it names no items, Crispel or film, so the tally is
    // empty.
    EXPECT_TRUE(FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld()).empty());
}

}  // namespace
}  // namespace game
