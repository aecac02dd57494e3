// The shipped boss fights walked out of half-way and walked back into: the walk out ends the encounter, and the
// walk back in starts the fight again from its intro, which gives the player the input back (the camera's glide
// into a room whose boss lives leaves it off).
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/BossKinds.h"
#include "content/ShippedDataFixture.h"
#include "units/FUnit.h"

namespace content_tests {
namespace {

/// An intro's length and more: the squad's crates take the longest.
constexpr float cIntroSeconds = 20.0f;

struct WalkOutCase {
    const char* World;
    const char* Room;
    /// Where the player stands as the fight starts.
    math::FPoint2 Stand;
    /// A tile of the room next door, and one of the boss's room to come back to.
    const char* NextRoom;
    math::FPoint2 Out;
    math::FPoint2 Back;
};

void PrintTo(const WalkOutCase& c, std::ostream* os) {
    *os << c.World;
}

class BossFightWalkedOut : public ShippedDataFixture, public ::testing::WithParamInterface<WalkOutCase> {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        RegisterBossKinds();
        game::FApp::PlayerStats->SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
        game::FApp::PlayerStats->SetHealth(game::FPlayerStats::cMaximumMaxHealth);
    }
};

TEST_P(BossFightWalkedOut, StartsAgainFromItsIntroWithTheInputBack) {
    const WalkOutCase& c = GetParam();
    ASSERT_NE(LoadWorld(c.World), nullptr);
    Enter(c.Room, c.Stand);
    ASSERT_TRUE(StepUntil([] { return World()->InBossEncounter() && World()->InputEnabled(); }, cIntroSeconds));

    ASSERT_TRUE(WalkByTapsInto(c.NextRoom, c.Out)) << "out of the fight";
    EXPECT_FALSE(World()->InBossEncounter()) << "the walk out ends it";
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));

    ASSERT_TRUE(WalkByTapsInto(c.Room, c.Back)) << "back in";
    EXPECT_TRUE(Room(c.Room)->IsBossRoom());
    EXPECT_TRUE(StepUntil([] { return World()->InBossEncounter() && World()->InputEnabled(); }, cIntroSeconds))
        << "the fight begins again and the player can move";
}

INSTANTIATE_TEST_SUITE_P(ShippedBosses, BossFightWalkedOut,
                         ::testing::Values(WalkOutCase{"WatchHouse", "Room_1", {16, 3}, "Room_0", {8, 6}, {16, 6}},
                                           WalkOutCase{"Tollhouse", "Room_1", {7, 7}, "Room_0", {7, 15}, {7, 8}},
                                           WalkOutCase{"Alembic", "Room_1", {20, 4}, "Room_0", {6, 7}, {20, 4}},
                                           WalkOutCase{"DrownedChapel", "Room_1", {7, 7}, "Room_0", {7, 14}, {7, 8}}),
                         [](const auto& info) { return std::string(info.param.World); });

// The Athenaeum's fight is opened by its levers and led by its stand: walked out of through the great door and back,
// it begins again all the same.
TEST_F(BossFightWalkedOut, TheAthenaeumsStandStartsAgainWithTheInputBack) {
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    game::FUnit* door = UnitNamed("GreatDoor");
    ASSERT_NE(door, nullptr);
    for (const char* lever : {"WestLever", "EastLever"}) {
        Player()->SendMessage(UnitNamed(lever), "Attacked");
        StepGameSeconds(1.0f);
    }
    ASSERT_TRUE(StepUntil([&] { return !door->Obstructs() && World()->InputEnabled(); }, 12.0f));
    Enter("Room_1", {6, 9});
    ASSERT_TRUE(StepUntil([] { return World()->InBossEncounter() && World()->InputEnabled(); }, cIntroSeconds));

    ASSERT_TRUE(WalkByTapsInto("Room_0", {6, 14})) << "out through the great door";
    EXPECT_FALSE(World()->InBossEncounter()) << "the walk out ends it";
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));

    ASSERT_TRUE(WalkByTapsInto("Room_1", {6, 9})) << "back in";
    EXPECT_TRUE(Room("Room_1")->IsBossRoom());
    EXPECT_TRUE(StepUntil([] { return World()->InBossEncounter() && World()->InputEnabled(); }, cIntroSeconds))
        << "the fight begins again and the player can move";
}

}  // namespace
}  // namespace content_tests
