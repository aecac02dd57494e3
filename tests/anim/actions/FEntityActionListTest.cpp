/*
 * Checks how an entity's action list adds, walks and drops actions, above all when it is changed
 * in the middle of a walk. Probe actions record their starts and the time they are given, and
 * their update hook lets a test act from inside the walk. Removal during a walk is put off until
 * the outermost walk ends, while additions take effect at once, and several tests pin down the two
 * sides of that rule.
 */
#include "anim/actions/FEntityActionList.h"

#include <gtest/gtest.h>

#include "ProbeAction.h"
#include "TestEntity.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "engine/Time.h"
#include "support/CapturedLog.h"

namespace actions_test {
namespace {

using anim::FEntityAction;
using anim::FEntityActionState;
using anim::FEntityActionTweenPropertyToFloat;
using engine::Ease;
using engine::Make;
using engine::Ref;

class FEntityActionListTest : public EntityActionsTest {
protected:
    // The list is the entity's own, so an action that stops can find it through its target and
    // leave it.
    anim::FEntityActionList& List() { return owner->List(); }
};

TEST_F(FEntityActionListTest, AddingTargetsAppendsAndStarts) {
    auto first = Make<ProbeAction>();
    auto second = Make<ProbeAction>();
    EXPECT_TRUE(List().AddAction(first));
    EXPECT_TRUE(List().AddAction(second));
    EXPECT_EQ(List().Actions(), (std::vector<Ref<FEntityAction>>{first, second}));
    EXPECT_EQ(first->Target(), owner.Get());
    EXPECT_EQ(first->State(), FEntityActionState::Running);
}

TEST_F(FEntityActionListTest, ADuplicateIsRefusedAndTheRunningCopyLeftAlone) {
    testing_support::CapturedLog log;
    auto action = Make<ProbeAction>(S(1));
    List().AddAction(action);
    List().UpdateActions(S(0.25));

    // The refused add must not restart the action: it keeps its 0.25 s and its single start.
    EXPECT_FALSE(List().AddAction(action));
    EXPECT_EQ(log.CountContaining("Attempting to add duplicate node action."), 1u);
    EXPECT_EQ(List().Count(), 1);
    EXPECT_EQ(action->Elapsed(), S(0.25));
    EXPECT_EQ(action->starts, 1);
}

TEST_F(FEntityActionListTest, AnActionStoppedDuringTheWalkLeavesWhenTheWalkEnds) {
    auto stopper = Make<ProbeAction>();
    auto victim = Make<ProbeAction>();
    auto after = Make<ProbeAction>();
    // This hook runs inside the walk. Both actions are stopped there, yet the count stays at 3,
    // because shrinking the list now would shift the entries still to be walked.
    stopper->onUpdate = [&] {
        victim->Stop();
        after->Stop();
        EXPECT_EQ(List().Count(), 3);
    };
    List().AddAction(stopper);
    List().AddAction(victim);
    List().AddAction(after);

    List().UpdateActions(S(0.1));
    EXPECT_EQ(List().Actions(), (std::vector<Ref<FEntityAction>>{stopper}));
    // They were stopped before the walk came to them, and an action that is not running is given
    // no time.
    EXPECT_TRUE(victim->deltas.empty());
    EXPECT_TRUE(after->deltas.empty());
}

TEST_F(FEntityActionListTest, AnActionAddedDuringTheWalkRunsInTheSameFrame) {
    auto adder = Make<ProbeAction>();
    auto added = Make<ProbeAction>();
    adder->onUpdate = [&] {
        // Without this test the hook would try to add the same action at every update and be
        // refused as a duplicate.
        if (!List().HasAction(added)) List().AddAction(added);
    };
    List().AddAction(adder);
    List().UpdateActions(S(0.2));
    // The new action lands behind the adder, so the same walk still reaches it and gives it the
    // full step.
    EXPECT_EQ(added->deltas, std::vector<Fix64>{S(0.2)});
}

TEST_F(FEntityActionListTest, StopAllFromDamageSparesThoseThatIgnoreIt) {
    auto hardy = Make<ProbeAction>();
    hardy->IgnoreStopOnDamage = true;
    auto frail = Make<ProbeAction>();
    List().AddAction(hardy);
    List().AddAction(frail);

    // The argument says that damage is the cause. Only then does the ignore flag count; the call
    // with false below stops the same action.
    List().StopAllActions(true);
    EXPECT_EQ(List().Actions(), (std::vector<Ref<FEntityAction>>{hardy}));
    EXPECT_EQ(hardy->State(), FEntityActionState::Running);
    List().StopAllActions(false);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(hardy->State(), FEntityActionState::Stopped);
}

TEST_F(FEntityActionListTest, ANewTweenOfAPropertyStopsTheRunningOneOnly) {
    auto oldAlpha = Make<FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 0.0f, Ease::Linear);
    auto scale = Make<FEntityActionTweenPropertyToFloat>(1.0f, "Scale", 2.0f, Ease::Linear);
    // This tween drives the same property as the one to be replaced, but it sits inside a
    // sequence.
    auto nested = Make<FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 0.5f, Ease::Linear);
    auto sequence = Make<anim::FEntityActionSequence>(std::vector<Ref<FEntityAction>>{nested});
    List().AddAction(oldAlpha);
    List().AddAction(scale);
    List().AddAction(sequence);

    auto newAlpha = Make<FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 1.0f, Ease::Linear);
    List().AddAction(newAlpha);
    EXPECT_EQ(oldAlpha->State(), FEntityActionState::Stopped);
    // Only the old tween of the same property is gone. The others keep their order and the new one
    // is at the end.
    EXPECT_EQ(List().Actions(), (std::vector<Ref<FEntityAction>>{scale, sequence, newAlpha}));
    EXPECT_EQ(nested->State(), FEntityActionState::Running);  // tweens inside containers are not looked at
}

TEST_F(FEntityActionListTest, RemovalWaitsForTheOutermostWalk) {
    auto action = Make<ProbeAction>();
    List().AddAction(action);
    List().StartDeferringActionRemoval();
    // Two starts stand for a walk inside a walk, so it takes two ends before anything is removed.
    List().StartDeferringActionRemoval();
    // False says that the action is still in the list and its removal is pending.
    EXPECT_FALSE(List().RemoveAction(action));
    List().StopDeferringActionRemoval();
    EXPECT_TRUE(List().HasAction(action));
    List().StopDeferringActionRemoval();
    EXPECT_FALSE(List().HasAction(action));
    EXPECT_TRUE(List().RemoveAction(action));  // absent: nothing changes
}

TEST_F(FEntityActionListTest, AnUnbalancedEndOfDeferralIsLoggedAndChangesNothing) {
    testing_support::CapturedLog log;
    auto action = Make<ProbeAction>();
    List().AddAction(action);
    // No deferral was started, so this end has no partner.
    List().StopDeferringActionRemoval();
    EXPECT_EQ(log.CountContaining("mDeferredRemoveActions is null but shouldn't be!"), 1u);
    EXPECT_TRUE(List().HasAction(action));

    // Later walks still defer until the outermost one ends.
    List().StartDeferringActionRemoval();
    List().StartDeferringActionRemoval();
    List().RemoveAction(action);
    List().StopDeferringActionRemoval();
    EXPECT_TRUE(List().HasAction(action));
    List().StopDeferringActionRemoval();
    EXPECT_FALSE(List().HasAction(action));
}

TEST_F(FEntityActionListTest, AFrameAdvancesByTheEngineFrameTime) {
    // A frame has to pass first, so that the engine has a frame time above zero for the last
    // check.
    StepFrames(1);
    auto action = Make<ProbeAction>();
    List().AddAction(action);
    // Without an argument the list takes its step from the engine clock.
    List().UpdateActions();
    EXPECT_EQ(action->deltas, std::vector<Fix64>{Fix64::Make(engine::Time::DeltaTime())});
    EXPECT_GT(action->Elapsed(), Fix64::Zero);
}

}  // namespace
}  // namespace actions_test
