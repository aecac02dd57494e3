/*
 * Drives knockback slides, charges and object pushes on a small loaded map and checks where the
 * units end up. A test places units, loads the map, starts an action either through a hit or by
 * queueing it on the unit's AI, steps game time, and then reads tiles, action results and the
 * input hold count. The hold count matters as much as the position: a slide takes one hold on the
 * unit's input and must return exactly that one. Placement and changes to the map's start come
 * before Load, since Load builds the units from them.
 */
#include <gtest/gtest.h>

#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionCharge.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/actions/FUnitActionPushObject.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

// Fixture with two kinds of unit. Dummy can be hit and has a speed, so it serves as victim,
// charger and pusher. Block can be pushed and resets on death, which is what sends a stuck one
// home.
class FUnitActionKnockbackTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        game::FUnitActionMakers::Install();
        Prototypes = R"(
            <ProtoUnit Name="Dummy" Prefab="Unit" Visual="Unit" AI="Recorder" Health="10" Speed="4">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Block" Prefab="Unit" Visual="Unit" AI="Recorder" ResetOnDeath="true">
                <Tag Name="Pushable"/><Tag Name="Interactable"/></ProtoUnit>)";
    }
    // Counts how often the unit's Recorder AI heard the message. It works for units whose
    // prototype names that AI, as both prototypes above do.
    static int Heard(FUnit* unit, const std::string& message) { return Recorder(unit)->Count(message); }
};

TEST_F(FUnitActionKnockbackTest, AHitSlidesTheUnitToItsEndTileAndTellsWhoStandsThere) {
    Place("Dummy", "Dummy", {4, 3});
    Place("Still", "Dummy", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    FUnit* still = UnitNamed("Still");
    ASSERT_TRUE(dummy && still);

    // Direction (1, 0) with a push of 3 takes the unit from (4, 3) to (7, 3).
    dummy->OnAttacked(Player(), 1, {1, 0}, 3, false);
    ASSERT_FALSE(dummy->AI()->Actions().empty());
    EXPECT_FALSE(dummy->AI()->InputEnabled()) << "the slide holds the input from the moment it is made";
    StepGameSeconds(1);
    EXPECT_EQ(dummy->TilePosition(), (math::FPoint2{7, 3}));
    EXPECT_NEAR(dummy->Position().x, 7.0f, game::FUnitAIBase::cMoveTolerance);
    EXPECT_EQ(Heard(dummy, "KnockbackEndedOnTile"), 1);
    EXPECT_TRUE(dummy->AI()->InputEnabled());
    // Zero, not merely enabled: the slide's one hold has been returned and none is left over.
    EXPECT_EQ(dummy->AI()->InputDisableCount(), 0);

    // Against the wall the push has no length: the unit stays, and tells nobody.
    still->OnAttacked(Player(), 1, {0, -1}, 2, false);
    StepGameSeconds(1);
    EXPECT_EQ(still->TilePosition(), (math::FPoint2{7, 1}));
    EXPECT_EQ(Heard(still, "KnockbackEndedOnTile"), 0);
    EXPECT_TRUE(still->AI()->InputEnabled());
}

TEST_F(FUnitActionKnockbackTest, ASlideShovesTheUnitAheadAsFarAsItWasItselfSent) {
    Place("Dummy", "Dummy", {2, 3});
    Place("Other", "Dummy", {3, 3});
    // Keeps the start out of row 3, where both units slide.
    map.Start = math::FPoint2{1, 1};
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    FUnit* other = UnitNamed("Other");
    ASSERT_TRUE(dummy && other);
    // The end tile (4, 3) lies two tiles from (2, 3), so the unit ahead is shoved by two as well,
    // from (3, 3) to (5, 3).
    dummy->AI()->AddAction(
        engine::Make<game::FUnitActionKnockback>(World()->GetNextActionID(), dummy, math::FPoint2{4, 3}, true));
    StepGameSeconds(1.5f);
    EXPECT_EQ(other->TilePosition(), (math::FPoint2{5, 3})) << "shoved two tiles, the slide's own length";
    EXPECT_GT(dummy->Position().x, 2.5f);
    EXPECT_TRUE(dummy->AI()->Actions().empty());
    EXPECT_TRUE(dummy->AI()->InputEnabled());
}

TEST_F(FUnitActionKnockbackTest, ASlideWithoutAnEndFailsAndGivesTheInputBackOnce) {
    Place("Dummy", "Dummy", {2, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    ASSERT_NE(dummy, nullptr);
    dummy->EnableInput(false);  // someone else's hold, which the slide must not give back
    // Held in a local reference so the result can still be read after the queue has let go of the
    // slide.
    auto slide =
        engine::Make<game::FUnitActionKnockback>(World()->GetNextActionID(), dummy, math::FPoint2::invalid, true);
    dummy->AI()->AddAction(slide.Get());
    StepFrames(1);
    EXPECT_TRUE(slide->IsFailed());
    EXPECT_TRUE(dummy->AI()->Actions().empty()) << "the failure stopped the queue, and the slide once more";
    // The one hold left is the test's own. A slide that gave back its hold twice, once on failing
    // and once on being stopped, would take this one too; a slide that gave back nothing would
    // leave two.
    EXPECT_EQ(dummy->AI()->InputDisableCount(), 1);
}

TEST_F(FUnitActionKnockbackTest, AChargeThatMeetsAUnitEndsThereAndGoesOnCooldown) {
    Place("Dummy", "Dummy", {2, 3});
    Place("Other", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    FUnit* other = UnitNamed("Other");
    ASSERT_TRUE(dummy && other);
    game::FProtoWeapon spear;
    // The charge takes its cooldown from the weapon: two seconds, checked below both while it runs
    // and after it.
    spear.Cooldown = 2;
    dummy->SetWeapon(&spear);
    // The charge aims at (8, 3), past the other unit at (6, 3), so it can't reach its end point
    // without meeting that unit.
    auto charge =
        engine::Make<game::FUnitActionCharge>(World()->GetNextActionID(), dummy, other, engine::Vector2(8, 3));
    dummy->AI()->AddAction(charge.Get());
    StepGameSeconds(1);
    EXPECT_TRUE(charge->IsSuccessful());
    EXPECT_LT(dummy->Position().x, 6.0f) << "it stopped at the unit in its way";
    EXPECT_GT(dummy->Position().x, 4.0f);
    EXPECT_TRUE(dummy->AI()->GetActionTypeOnCooldown(typeid(game::FUnitActionCharge)));
    // While the type is on cooldown, AddAction refuses a new charge and returns false, even though
    // the queue has nothing else to do.
    EXPECT_FALSE(dummy->AI()->AddAction(
        engine::Make<game::FUnitActionCharge>(World()->GetNextActionID(), dummy, other, engine::Vector2(8, 3)).Get()));
    // The cooldown began during the previous second, so 2.1 more seconds surely pass its two.
    StepGameSeconds(2.1f);
    EXPECT_FALSE(dummy->AI()->GetActionTypeOnCooldown(typeid(game::FUnitActionCharge)));
}

TEST_F(FUnitActionKnockbackTest, APushMovesABlockItsDistanceOrSendsAStuckOneHome) {
    Place("Pusher", "Dummy", {2, 3});
    // The distance is a property of the placed unit, not of its prototype: 3 takes the block from
    // (3, 3) to (6, 3).
    Place("Block", "Block", {3, 3}, {{"PushDistance", "3"}});
    Place("Stuck", "Block", {8, 1});
    Place("Pusher2", "Dummy", {7, 2});
    map.Start = math::FPoint2{1, 1};
    ASSERT_NE(Load(), nullptr);
    FUnit* pusher = UnitNamed("Pusher");
    FUnit* block = UnitNamed("Block");
    FUnit* stuck = UnitNamed("Stuck");
    FUnit* pusher2 = UnitNamed("Pusher2");
    ASSERT_TRUE(pusher && block && stuck && pusher2);
    auto push = engine::Make<game::FUnitActionPushObject>(World()->GetNextActionID(), pusher, block);
    EXPECT_EQ(push->Distance(), 3);
    pusher->AI()->AddAction(push.Get());
    StepGameSeconds(1);
    EXPECT_TRUE(push->IsSuccessful());
    EXPECT_EQ(block->TilePosition(), (math::FPoint2{6, 3}));

    // Against the wall a block that resets on death goes back to its start.
    stuck->SetTilePosition({8, 2}, true);
    stuck->SnapToTileCenter();
    auto stuckPush = engine::Make<game::FUnitActionPushObject>(World()->GetNextActionID(), pusher2, stuck);
    EXPECT_EQ(stuckPush->Distance(), 1) << "no distance given pushes one tile";
    pusher2->AI()->AddAction(stuckPush.Get());
    StepGameSeconds(1);
    EXPECT_TRUE(stuckPush->IsSuccessful());
    // Looked up again by name, so the check doesn't rely on the pointer from before the reset.
    stuck = UnitNamed("Stuck");
    ASSERT_NE(stuck, nullptr);
    EXPECT_EQ(stuck->TilePosition(), (math::FPoint2{8, 1}));
}

}  // namespace
