/*
 * Tests how a bear answers to bait: it charges at an opened trap, eats there until the trap's
 * three seconds are up, then returns to its starting tile or, after a final bait, leaves the
 * world. The fixture puts bear and trap on the map before the world exists, so a test changes the
 * map first, then calls Load, and only then looks units up. SetOutBait starts a charge with two
 * messages, after which the test steps the time itself.
 */
#include <gtest/gtest.h>

#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/enemies/FUnitAIBear.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;

/// The units arena with a "Bear" at (1, 3), a bear trap "Trap" at (6, 3) that stays open three seconds, and what
/// may stand between them: an attackable "Crate" or a "Boulder" that bears cannot pass.
class FUnitAIBearTest : public testing_support::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        game::FUnitAIBear::RegisterKinds();
        map.Start = FPoint2{2, 1};
        Prototypes = R"(
            <ProtoUnit Name="Bear" Prefab="Unit" Visual="Unit" AI="Bear" Health="5" Speed="6" Weapon="Sword">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Trap" Prefab="Unit" Visual="Unit" AI="BearTrap"><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder" Health="5">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Boulder" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="Attackable"/><Tag Name="BearImpassable"/></ProtoUnit>)";
        Place("Bear", "Bear", {1, 3});
        // The trap has to be the last unit placed here, because the final bait test marks it
        // through map.Units.back().
        Place("Trap", "Trap", {6, 3}, {{"ResetTime", "3"}});
    }
    // Checks before each frame of a sixtieth of a second, so it returns at once when the bear is
    // eating already. The bear must stay in the world meanwhile, since its AI is looked up afresh
    // each time.
    bool StepUntilEating(float seconds) {
        for (float t = 0; t < seconds && !BearAI()->Eating(); t += 1.0f / 60.0f) StepFrames(1);
        return BearAI()->Eating();
    }
    game::FUnitAIBear* BearAI() const { return dynamic_cast<game::FUnitAIBear*>(UnitNamed("Bear")->AI()); }
    /// Opens the trap and has it call the bear, as its trigger list does.
    void SetOutBait() {
        FUnit* trap = UnitNamed("Trap");
        Player()->SendMessage(trap, "Interact");
        trap->SendMessage(UnitNamed("Bear"), "Trigger");
    }
};

struct ChargeCase {
    const char* name;
    const char* blocker;  // at (4, 3); none when empty
    bool eats;
};

class FUnitAIBearChargeTest : public FUnitAIBearTest, public testing::WithParamInterface<ChargeCase> {};

TEST_P(FUnitAIBearChargeTest, TheBearChargesAtASetOutBaitEatsWhileItLastsAndPoofsHome) {
    const ChargeCase c = GetParam();
    if (*c.blocker) Place("Blocker", c.blocker, {4, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* bear = UnitNamed("Bear");
    ASSERT_NE(BearAI(), nullptr);
    StepFrames(2);
    // Taken before the charge, so that the crate's health can still be read after the bear has
    // dealt with it.
    const engine::Ref<FUnit> blocker(UnitNamed("Blocker"));
    SetOutBait();
    EXPECT_EQ(BearAI()->BaitCount(), 1u);
    EXPECT_NE(BearAI()->Path(), nullptr);
    // Time enough for the five tiles from (1, 3) to (6, 3), yet only half the bait's three
    // seconds, so an unhindered bear is still eating. With a boulder on (4, 3) it stands one tile
    // short, on (3, 3).
    StepGameSeconds(1.5f);
    EXPECT_EQ(BearAI()->Eating(), c.eats);
    EXPECT_EQ(bear->TilePosition(), (c.eats ? FPoint2{6, 3} : FPoint2{3, 3}));
    if (std::string(c.blocker) == "Crate") {
        EXPECT_LT(blocker->HP(), 5) << "swiped aside";
    }
    // This makes 4.5 seconds since the bait was set out, past the three the trap stays open.
    StepGameSeconds(3);
    EXPECT_EQ(BearAI()->BaitCount(), 0u) << "the bait ran out, or the bear gave up";
    EXPECT_EQ(bear->TilePosition(), (FPoint2{1, 3})) << "home again";
    EXPECT_EQ(bear->HP(), 5);
}

INSTANTIATE_TEST_SUITE_P(Ways, FUnitAIBearChargeTest,
                         testing::Values(ChargeCase{"Open", "", true}, ChargeCase{"ThroughACrate", "Crate", true},
                                         ChargeCase{"BlockedByABoulder", "Boulder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FUnitAIBearTest, HitsNeverHurtTheBearAndWithoutAnExitItStaysAtTheFinalBait) {
    ASSERT_NE(Load(), nullptr);
    FUnit* bear = UnitNamed("Bear");
    StepFrames(2);
    bear->OnAttacked(Player());
    EXPECT_EQ(bear->HP(), 5);
    Player()->SendMessage(bear, "RunHomeBabyBoy");
    StepGameSeconds(1);
    EXPECT_EQ(bear->TilePosition(), (FPoint2{1, 3})) << "fewer than two patrol points: nowhere to go";
}

TEST_F(FUnitAIBearTest, AtTheFinalBaitTheBearEatsIgnoresOtherBaitsAndLeavesThroughItsExit) {
    // Marks the trap from SetUp, so this must come before Other is placed and becomes the last
    // unit.
    map.Units.back().Properties["FinalTrigger"] = "true";
    Place("Other", "Trap", {6, 1}, {{"ResetTime", "3"}});
    ASSERT_NE(Load(), nullptr);
    const engine::Ref<FUnit> bear(UnitNamed("Bear"));
    // Two points are the least that give the bear an exit; with none set it would stay, as in the
    // test above.
    BearAI()->PatrolPoints() = {{1, 3}, {1, 1}};
    StepFrames(2);
    SetOutBait();
    ASSERT_TRUE(StepUntilEating(2));
    EXPECT_TRUE(BearAI()->OnFinalBait());
    UnitNamed("Other")->SendMessage(bear.Get(), "Trigger");
    EXPECT_EQ(BearAI()->BaitCount(), 1u) << "later baits are ignored";
    StepGameSeconds(4);
    // The ID comes from the reference held since the start, as the name can no longer find the
    // bear.
    EXPECT_EQ(World()->GetUnitByID(bear->ID), nullptr) << "it walked out and is gone";
}

}  // namespace
