/*
 * Runs the wait, attack, interact and death actions and the timed reset through a unit's AI. A
 * test builds an action, queues it, steps one or two frames and compares the action's result with
 * the state of the queue. Frame counts are exact here: several checks depend on whether something
 * happens in the same step or the next. The attack tests also show that a failed action can still
 * leave effects behind, such as a turn or a spent cooldown.
 */
#include <gtest/gtest.h>

#include "data/FProtoWeapon.h"
#include "engine/Signal.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionDeath.h"
#include "units/actions/FUnitActionInteract.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FWorld.h"

namespace {

using engine::Make;
using game::FUnit;

// Fixture with three prototypes: Guard has health and the enemy tag and performs the actions,
// while Sign and Timer are bare units to interact with or reset.
class FUnitActionsTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        Prototypes = R"(
            <ProtoUnit Name="Guard" Prefab="Unit" Visual="Unit" AI="Recorder" Health="3">
                <Tag Name="Attackable"/><Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="Sign" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Timer" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    }
    // IDs come from the world, so the tests call this after Load has succeeded.
    int NextID() { return World()->GetNextActionID(); }
};

TEST_F(FUnitActionsTest, AZeroWaitTakesTheInputForOneStep) {
    Place("Guard", "Guard", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    ASSERT_NE(guard, nullptr);
    auto wait = Make<game::FUnitActionWait>(NextID(), guard, 0.0f);
    ASSERT_TRUE(guard->AI()->AddAction(wait));
    // The first step sets the end time to the current time, and the current time isn't later than
    // itself, so the wait holds on. The next step is later and ends it.
    StepFrames(1);
    EXPECT_FALSE(guard->InputEnabled()) << "the end test is strictly later than the end time";
    EXPECT_FALSE(wait->IsFinished());
    StepFrames(1);
    EXPECT_TRUE(guard->InputEnabled());
    EXPECT_TRUE(guard->AI()->Actions().empty());
}

TEST_F(FUnitActionsTest, AnAttackTheUnitRefusesFailsAndFreesTheQueue) {
    Place("Guard", "Guard", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    ASSERT_NE(guard, nullptr);
    // No attack animation and no weapon: the blow is tried at once and refused.
    guard->SetWeapon(nullptr);
    auto attack = Make<game::FUnitActionAttack>(NextID(), guard, Player(), true, "Attack");
    // Shows what happens to actions queued behind a failed one.
    auto after = Make<game::FUnitActionWait>(NextID(), guard, 0.0f);
    ASSERT_TRUE(guard->AI()->AddAction(attack));
    ASSERT_TRUE(guard->AI()->AddAction(after));
    StepFrames(1);
    EXPECT_TRUE(attack->IsFailed());
    // A zero wait needs two steps, so if it had had its turn it would still be here after one. The
    // empty queue means the failure cleared it along with the attack.
    EXPECT_TRUE(guard->AI()->Actions().empty());
    EXPECT_EQ(guard->Facing, game::AnimFacing::LEFT) << "it turned to the player first";
}

TEST_F(FUnitActionsTest, AnAttackWhoseWeaponMakesNothingFailsYetPutsTheAttackOnCooldown) {
    Place("Guard", "Guard", {3, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    ASSERT_NE(guard, nullptr);
    game::FProtoWeapon fists;
    fists.Name = "Fists";
    fists.Type = "Melee";
    fists.Range = 1;
    fists.Cooldown = 1.0f;
    // No template of this name is set up, so the attack passes the weapon check but has nothing to
    // create.
    fists.PrefabName = "NoSuchTemplate";
    guard->SetWeapon(&fists);
    auto attack = Make<game::FUnitActionAttack>(NextID(), guard, Player(), true, "Attack");
    ASSERT_TRUE(guard->AI()->AddAction(attack));
    StepFrames(1);
    // Without an attack animation the blow is tried at once; the weapon's template is missing, so nothing comes
    // of it, but its cooldown is spent.
    EXPECT_TRUE(attack->Attacked());
    // Attacked and failed together: the blow was tried, which spends the cooldown and records the
    // target, yet it made no weapon object.
    EXPECT_TRUE(attack->IsFailed());
    EXPECT_TRUE(guard->AI()->Actions().empty());
    ASSERT_TRUE(guard->MyLastAttack());
    EXPECT_EQ(guard->MyLastAttack()->ID, Player()->ID);
    // The refusal comes from AddAction itself, so the second attack never enters the queue.
    EXPECT_FALSE(guard->AI()->AddAction(Make<game::FUnitActionAttack>(NextID(), guard, Player(), true, "Attack")))
        << "the attack class is on cooldown";
}

TEST_F(FUnitActionsTest, InteractingWithAUnitWithoutObjectFailsWithoutSpeaking) {
    Place("Sign", "Sign", {3, 2});
    Place("Guard", "Guard", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* sign = UnitNamed("Sign");
    FUnit* guard = UnitNamed("Guard");
    ASSERT_TRUE(sign && guard);
    auto talk = Make<game::FUnitActionInteract>(NextID(), guard, sign);
    guard->AI()->AddAction(talk);
    StepFrames(1);
    EXPECT_TRUE(talk->IsSuccessful());
    EXPECT_EQ(Recorder(sign)->Count("Interact"), 1);

    // Takes away the sign's object. The FUnit and its recorder are still read below.
    sign->Release();
    auto again = Make<game::FUnitActionInteract>(NextID(), guard, sign);
    guard->AI()->AddAction(again);
    StepFrames(1);
    EXPECT_TRUE(again->IsFailed());
    // Still one from the first talk: the failed interaction sent the sign no message.
    EXPECT_EQ(Recorder(sign)->Count("Interact"), 1);
}

TEST_F(FUnitActionsTest, AnEnemyWithoutDeathAnimationIsRemovedAtOnceEvenWhenStoppedBeforeItsTurn) {
    Place("Guard", "Guard", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    ASSERT_NE(guard, nullptr);
    // The five-second wait keeps the death action from getting its turn, so whatever it does below
    // it does on being stopped.
    guard->AI()->AddAction(Make<game::FUnitActionWait>(NextID(), guard, 5.0f));
    guard->AI()->AddAction(Make<game::FUnitActionDeath>(NextID(), guard));
    guard->AI()->StopActions();
    // Checked before any frame is stepped: the stop alone already marks the guard as dead. Its
    // removal from the world is checked two frames later.
    EXPECT_FALSE(guard->Alive());
    StepFrames(2);
    EXPECT_EQ(UnitNamed("Guard"), nullptr);
}

TEST_F(FUnitActionsTest, AUnitWithAResetTimeSetsItselfBackOnceTheTimeHasPassed) {
    // The reset time is given on the placed unit: three seconds, counted from the interaction
    // registered below.
    Place("Timer", "Timer", {6, 3}, {{"ResetTime", "3"}});
    Place("Sign", "Sign", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* timer = UnitNamed("Timer");
    FUnit* sign = UnitNamed("Sign");
    ASSERT_TRUE(timer && sign);
    // Each listener runs once at the next reset, one added twice among them; one taken out again does not.
    int resets = 0;
    int others = 0;
    int removed = 0;
    engine::Signal<FUnit&>& listeners = timer->AI()->OnSingleResetAction();
    listeners.Add(sign, "count", [&resets](FUnit&) { ++resets; });
    // Same owner and same name as the line above, so the two count as one listener and resets ends
    // at 1, not 2. A different name, as on the next line, makes a separate one.
    listeners.Add(sign, "count", [&resets](FUnit&) { ++resets; });
    listeners.Add(sign, "other", [&others](FUnit&) { ++others; });
    listeners.Add(sign, "removed", [&removed](FUnit&) { ++removed; });
    listeners.Remove(sign, "removed");
    // Starts the clock. At 2.9 seconds nothing has run; at 3.2 the reset is past.
    timer->AI()->RegisterInteraction(false);
    EXPECT_TRUE(timer->AI()->WaitingOnReset());
    StepGameSeconds(2.9f);
    EXPECT_EQ(resets, 0);
    StepGameSeconds(0.3f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(removed, 0);

    // Without a reset time an interaction starts nothing.
    sign->AI()->RegisterInteraction(false);
    EXPECT_FALSE(sign->AI()->WaitingOnReset());
}

}  // namespace
