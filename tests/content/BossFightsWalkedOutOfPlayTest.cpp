// The shipped boss fights walked out of half-way and walked back into: the walk out ends the encounter, and the
// walk back in starts the fight again from its intro, which gives the player the input back (the camera's glide
// into a room whose boss lives leaves it off).
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/BossKinds.h"
#include "content/ShippedDataFixture.h"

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

}  // namespace
}  // namespace content_tests
