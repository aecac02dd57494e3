// Every boss room of the shipped data left in the middle of its intro: the next world runs with the player's
// input, no boss encounter is left open, and a tap walks the player.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "content/BossKinds.h"

namespace content_tests {
namespace {

/// The longest wait between walking into a boss room and its intro taking the player's input.
constexpr float cIntroStartSeconds = 8.0f;

struct IntroCase {
    const char* World;
    const char* Room;
    math::FPoint2 Entry;
    /// How long the intro has run when the next world is loaded.
    float Into;
    const char* NextWorld;
    math::FPoint2 NextTap;
};

void PrintTo(const IntroCase& c, std::ostream* os) {
    *os << c.World << " after " << c.Into << " s";
}

class BossIntroLeft : public ShippedDataFixture, public ::testing::WithParamInterface<IntroCase> {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        RegisterBossKinds();
    }
};

TEST_P(BossIntroLeft, LeavesTheNextWorldPlayable) {
    const IntroCase& c = GetParam();
    ASSERT_NE(LoadWorld(c.World), nullptr);
    Enter(c.Room, c.Entry);
    ASSERT_TRUE(StepUntil([&] { return !World()->InputEnabled(); }, cIntroStartSeconds)) << "the intro begins";
    StepGameSeconds(c.Into);
    ASSERT_FALSE(World()->InputEnabled()) << "still in the intro";

    ASSERT_NE(LoadWorld(c.NextWorld), nullptr);
    StepGameSeconds(3.0f);
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(World()->InBossEncounter());
    ASSERT_TRUE(TapTile(c.NextTap));
    EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == c.NextTap; }, 4.0f));
}

INSTANTIATE_TEST_SUITE_P(ShippedBosses, BossIntroLeft,
                         ::testing::Values(IntroCase{"WatchHouse", "Room_1", {16, 3}, 0.5f, "Tollhouse", {9, 18}},
                                           IntroCase{"WatchHouse", "Room_1", {16, 3}, 4.0f, "Tollhouse", {9, 18}},
                                           IntroCase{"Alembic", "Room_1", {20, 4}, 0.5f, "Tollhouse", {9, 18}},
                                           IntroCase{"Alembic", "Room_1", {20, 4}, 2.0f, "Tollhouse", {9, 18}},
                                           IntroCase{"Tollhouse", "Room_1", {7, 3}, 0.5f, "Alembic", {6, 7}},
                                           IntroCase{"Tollhouse", "Room_1", {7, 3}, 1.5f, "Alembic", {6, 7}},
                                           IntroCase{"Athenaeum", "Room_1", {6, 9}, 0.5f, "Tollhouse", {9, 18}},
                                           IntroCase{"DrownedChapel", "Room_1", {7, 7}, 0.5f, "Tollhouse", {9, 18}},
                                           IntroCase{"DrownedChapel", "Room_1", {7, 7}, 2.5f, "Tollhouse", {9, 18}}));

}  // namespace
}  // namespace content_tests
