// The harbour road's chase played with the shipped data by taps alone: the rider dodges what comes down its lane
// while the road's obstacles wear the steam wagon down through its three looks to its last point.
#include <set>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "math/FRandom.h"

#include "data/FProtoWorld.h"
#include "units/chase/FUnitAIBossVan.h"
#include "units/chase/FUnitAIBossVanIntro.h"
#include "world/chase/ChaseTaps.h"
#include "world/chase/FWorldVanChase.h"

namespace content_tests {
namespace {

constexpr int cSeed = 7;

using States = game::FBikeContestant::ContestantStates;

class ChasePlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FWorldVanChase::RegisterKind();
        game::FUnitAIBossVanIntro::RegisterKind();
        game::FUnitAIBossVan::RegisterKind();
        // The draws seeded, so that the play does not hang on what earlier tests drew.
        math::FRandom::Generic().SetSeed(cSeed);
    }
    static game::FWorldVanChase* Chase() { return dynamic_cast<game::FWorldVanChase*>(World()); }
};

TEST_F(ChasePlayTest, TheWagonChaseIsWonByTapsThroughEveryStage) {
    ASSERT_NE(LoadWorld("WagonChase"), nullptr);
    game::FWorldVanChase* chase = Chase();
    ASSERT_NE(chase, nullptr);
    ASSERT_TRUE(StepUntil([&] { return chase->InputEnabled() && chase->NextObstacleSpawn() > 0; }, 12.0f));
    game::FUnit* wagon = chase->VanContestant().Unit();
    ASSERT_NE(wagon, nullptr);
    const int full = wagon->HP();
    const testing_support::ChaseTaps taps{*chase};
    std::set<int> chargedAt;
    std::set<int> firedAt;
    for (int frame = 0; frame < 60 * 300 && !chase->RaceComplete(); ++frame) {
        taps.DodgeByTaps();
        StepFrames(1);
        ASSERT_EQ(Chase(), chase) << "the rider fell at frame " << frame << " with the wagon on " << wagon->HP();
        const States state = chase->VanContestant().State;
        if (state == States::CHARGING) chargedAt.insert(wagon->HP());
        if (state == States::FIRING) firedAt.insert(wagon->HP());
    }
    ASSERT_TRUE(chase->RaceComplete());
    EXPECT_EQ(wagon->HP(), 1);
    EXPECT_GT(full, 8);
    ASSERT_FALSE(chargedAt.empty()) << "it charges once worn";
    EXPECT_LT(*chargedAt.rbegin(), 8);
    ASSERT_FALSE(firedAt.empty()) << "and fires once worn further";
    EXPECT_LT(*firedAt.rbegin(), 5);

    ASSERT_TRUE(StepUntil([&] { return Chase() == nullptr; }, 15.0f)) << "the way on";
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "VesperQuay");
}

}  // namespace
}  // namespace content_tests
