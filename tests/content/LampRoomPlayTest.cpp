// The lighthouse door on the quay with the shipped data: down to the cistern while any Crispel is still away, up
// the stair to the lamp room once all six are home, and the lamp room's stair back down to the quay.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FEntryData.h"
#include "data/FProtoRoom.h"
#include "data/FProtoWorld.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/enemies/FUnitAINPC.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

const char* const cCrispels[] = {"CrispelLighthouse", "CrispelWatchHouse", "CrispelTollhouse",
                                 "CrispelAlembic",    "CrispelAthenaeum",  "CrispelChapel"};
/// Taps on a way before giving up, and the game time each one's walk and the world's change may take.
constexpr int cMostTaps = 4;
constexpr float cTapSeconds = 3.0f;
/// The lighthouse door, and the tile before it where Garrick stands after coming back down (rows count up from
/// the quay's bottom row).
constexpr math::FPoint2 cLighthouseDoor{9, 6};
constexpr math::FPoint2 cBeforeTheDoor{9, 5};
constexpr int cLampRoomChapter = 9;

class LampRoomPlayTest : public ShippedDataFixture {
protected:
    static std::optional<math::FPoint2> Entry(const std::string& name) {
        for (const auto& room : World()->Rooms())
            for (const game::FEntryData& entry : room->ProtoRoom().EntryDatas())
                if (entry.Name == name) return entry.Position;
        return std::nullopt;
    }

    /// Stands Garrick before the lighthouse door on the quay, with these Crispels home.
    void OnTheQuayHolding(const std::vector<const char*>& crispels) {
        // As a save that holds them would: no fanfare, no page.
        game::FApp::PlayerStats->CurrentPlayerState()->Collectibles.assign(crispels.begin(), crispels.end());
        game::FApp::PlayerStats->SetCurrentChapter(cLampRoomChapter - 1);
        game::FPlayerStartParams start;
        start.EntryPoint = "FromCistern";
        ASSERT_NE(LoadWorld("VesperQuay", start), nullptr);
        ASSERT_EQ(Player()->TilePosition(), cBeforeTheDoor);
    }

    std::string TapUntilTheWorldChanges(math::FPoint2 tile) {
        return ShippedDataFixture::TapUntilTheWorldChanges(tile, cMostTaps, cTapSeconds);
    }
};

// Whichever shard is still away, the stair is not there and the door leads down into the cistern.
TEST_F(LampRoomPlayTest, WithAnyCrispelMissingTheLighthouseDoorLeadsToTheCistern) {
    for (const char* missing : cCrispels) {
        SCOPED_TRACE(missing);
        std::vector<const char*> held;
        for (const char* crispel : cCrispels)
            if (crispel != missing) held.push_back(crispel);
        ASSERT_NO_FATAL_FAILURE(OnTheQuayHolding(held));
        EXPECT_EQ(UnitNamed("LampRoomStair"), nullptr);
        if (missing == cCrispels[5]) {
            EXPECT_EQ(TapUntilTheWorldChanges(cLighthouseDoor), "Cistern");
        }
        game::FApp::DestroyWorld(false);
        StepFrames(2);
    }
}

// All six home: the stair stands in the door, a tap climbs it into the lamp room under chapter nine's title, and
// the lamp room's stair comes back down to the tile before the door.
TEST_F(LampRoomPlayTest, WithAllSixTheDoorClimbsToTheLampRoomAndItsStairComesBack) {
    ASSERT_NO_FATAL_FAILURE(OnTheQuayHolding({std::begin(cCrispels), std::end(cCrispels)}));
    const game::FUnit* stair = UnitNamed("LampRoomStair");
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->TilePosition(), cLighthouseDoor);

    ASSERT_EQ(TapUntilTheWorldChanges(cLighthouseDoor), "LampRoom");
    ASSERT_TRUE(World()->StartParams());
    EXPECT_EQ(World()->StartParams()->ShowChapterTitle, cLampRoomChapter) << "its chapter's title";
    EXPECT_EQ(World()->StartParams()->PlaySound, "LighthouseStair_Hatch") << "the stair's own sound, not a pipe's";
    const auto arrival = Entry("Entrance");
    ASSERT_TRUE(arrival);
    EXPECT_EQ(Player()->TilePosition(), *arrival);
    EXPECT_NE(UnitNamed("GreatLens"), nullptr);

    const auto down = Entry("ToQuay");
    ASSERT_TRUE(down);
    ASSERT_EQ(TapUntilTheWorldChanges(*down), "VesperQuay");
    EXPECT_EQ(Player()->TilePosition(), cBeforeTheDoor);
}

// The lens stands on a pedestal three tiles wide: a tap on any tile of its picture that cannot be walked onto is
// meant for the lens, as one on its own tile is; the pedestal's walkable front is a walk there.
TEST_F(LampRoomPlayTest, ATapAnywhereOnTheLensPedestalIsMeantForTheLens) {
    game::FUnitAINPC::RegisterKind();
    game::FPlayerStartParams start;
    start.EntryPoint = "Entrance";
    ASSERT_NE(LoadWorld("LampRoom", start), nullptr);
    const game::FUnit* lens = UnitNamed("GreatLens");
    ASSERT_NE(lens, nullptr);
    const math::FPoint2 entrance = Player()->TilePosition();
    struct Case {
        math::FPoint2 offset;
        bool forTheLens;
    };
    for (const Case c : {Case{{0, 0}, true}, Case{{-1, 1}, true}, Case{{0, 1}, true}, Case{{1, 1}, true},
                         Case{{-1, 0}, true}, Case{{1, 0}, true}, Case{{1, -1}, false}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        Player()->AI()->StopActions();
        Player()->SetTilePosition(entrance, true);
        StepFrames(2);
        ASSERT_TRUE(TapTile(lens->TilePosition() + c.offset));
        EXPECT_EQ(Player()->AI()->GetCurrentTargetID() == lens->ID, c.forTheLens);
        if (!c.forTheLens) {
            EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == lens->TilePosition() + c.offset; }, 5.0f));
        }
    }
}

}  // namespace
}  // namespace content_tests
