// The shipped boss fights lost with one heart left, standing still or tapping at a foe, in both kinds of slot: the
// world starts again where the game puts a fallen player, and walking back into the boss room starts the fight again
// whole. The alchemist is not here: he throws nothing at a player who stands still in his first stage (his arena's
// test loses to his counter-throw).
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "math/FRandom.h"

#include "content/BossKinds.h"
#include "data/FProtoWorld.h"

namespace content_tests {
namespace {

constexpr int cSeed = 7;

/// The longest a still player with one heart lasts in a boss fight.
constexpr float cLoseSeconds = 90.0f;

struct LossCase {
    const char* World;
    const char* Room;
    /// Where the player stands still once the fight is on.
    math::FPoint2 Stand;
    /// The unit whose hit points are the fight's.
    const char* Boss;
    /// A foe the player taps at, for the fights in which standing still is safe; none stands still.
    const char* Provoke = nullptr;
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.World;
}

using game::FPlayerStats;

/// A fight and the kind of slot it is lost in: a Lamplighter slot wakes in the room it last left, an Old Lantern
/// slot where it came into the map pack, which for a boss map straight after loading is the same room.
using LossInSlot = std::tuple<LossCase, FPlayerStats::SaveTypes>;

class BossFightLost : public ShippedDataFixture, public ::testing::WithParamInterface<LossInSlot> {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        RegisterBossKinds();
        game::FApp::PlayerStats->SetSaveType(std::get<1>(GetParam()));
        // The draws seeded, so that the play does not hang on what earlier tests drew.
        math::FRandom::Generic().SetSeed(cSeed);
    }
    /// Walks into the boss room, which saves the player's progress as a walk in does, and waits for the fight.
    bool StartFight(const LossCase& c) {
        Player()->SetTilePosition(c.Stand, true);
        World()->SetCurrentRoom(Room(c.Room), true, false);
        StepFrames(2);
        return StepUntil([&] { return World()->InBossEncounter() && World()->InputEnabled(); }, 15.0f);
    }
};

TEST_P(BossFightLost, IsFoughtAgainWholeFromWhereTheGamePutsThePlayer) {
    const LossCase& c = std::get<0>(GetParam());
    ASSERT_NE(LoadWorld(c.World), nullptr);
    const std::string before = World()->CurrentRoom()->Name();
    const int full = UnitNamed(c.Boss)->HP();
    ASSERT_TRUE(StartFight(c));
    game::FApp::PlayerStats->SetHealth(1);
    Player()->SetHP(1);
    UnitNamed(c.Boss)->SetHP(full - 1);

    const engine::Weak<game::FWorld> lost(World());
    constexpr int cTapEveryFrames = 30;
    for (int frame = 0; frame < static_cast<int>(cLoseSeconds * 60) && lost; ++frame) {
        if (game::FUnit* foe = c.Provoke ? UnitNamed(c.Provoke) : nullptr; foe && frame % cTapEveryFrames == 0)
            TapTile(foe->TilePosition());
        StepFrames(1);
    }
    ASSERT_FALSE(lost) << "the fight is lost";
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), c.World);
    EXPECT_EQ(World()->CurrentRoom()->Name(), before) << "back in the room before the boss's";
    EXPECT_FALSE(World()->InBossEncounter());
    ASSERT_NE(UnitNamed(c.Boss), nullptr);
    EXPECT_EQ(UnitNamed(c.Boss)->HP(), full) << "the boss whole again";

    ASSERT_TRUE(StartFight(c)) << "and the fight begins again";
    EXPECT_TRUE(Player()->AliveAndWell());
}

INSTANTIATE_TEST_SUITE_P(
    ShippedBosses, BossFightLost,
    ::testing::Combine(::testing::Values(LossCase{"WatchHouse", "Room_1", {16, 3}, "SquadSergeant"},
                                         LossCase{"Tollhouse", "Room_1", {6, 5}, "Corriden"},
                                         LossCase{"Athenaeum", "Room_1", {6, 9}, "ArchiveWarden", "StackConstable0"},
                                         LossCase{"DrownedChapel", "Room_1", {7, 7}, "Undertow"}),
                       ::testing::Values(FPlayerStats::SaveTypes::NORMAL, FPlayerStats::SaveTypes::CLASSIC)),
    [](const auto& info) {
        const bool classic = std::get<1>(info.param) == FPlayerStats::SaveTypes::CLASSIC;
        return std::string(std::get<0>(info.param).World) + (classic ? "_OldLantern" : "_Lamplighter");
    });

}  // namespace
}  // namespace content_tests
