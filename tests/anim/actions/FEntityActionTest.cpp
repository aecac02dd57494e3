/*
 * Checks the rules shared by actions in general: their states, how time is clamped to their
 * length, and what an update returns. That return value is the part of the step left unused, which
 * containers rely on to feed the next child. Most tests drive a probe directly; the last one uses
 * an entity and a sequence to show who leaves the owner's list on stopping.
 */
#include "anim/actions/FEntityAction.h"

#include <gtest/gtest.h>

#include "ProbeAction.h"
#include "TestEntity.h"
#include "anim/actions/FEntityActionSequence.h"
#include "support/EngineFixture.h"

namespace actions_test {
namespace {

using anim::FEntityAction;
using anim::FEntityActionState;
using engine::Make;

class FEntityActionTest : public testing_support::EngineFixture {};

TEST_F(FEntityActionTest, ThresholdIsTheFloatMillionthTruncated) {
    // With 32 fraction bits, a millionth is 4294.97 raw units; truncating gives 4294, where
    // rounding would give 4295.
    EXPECT_EQ(FEntityAction::DeltaTimeThreshhold.RawValue(), 4294);
}

TEST_F(FEntityActionTest, RunningPastItsEndClampsAndReturnsTheRest) {
    auto action = Make<ProbeAction>(S(0.5));
    action->Start();
    EXPECT_EQ(action->Update(S(0.3)), Fix64::Zero);
    // Two steps of 0.3 s against a length of 0.5 s leave 0.1 s over. It is written as a sum of
    // converted values so that the fixed-point rounding matches exactly.
    EXPECT_EQ(action->Update(S(0.3)), S(0.3) + S(0.3) - S(0.5));
    EXPECT_EQ(action->Elapsed(), S(0.5));
    // The action itself sees only the 0.2 s that still fitted, not the whole second step.
    EXPECT_EQ(action->deltas, (std::vector<Fix64>{S(0.3), S(0.5) - S(0.3)}));
    EXPECT_EQ(action->State(), FEntityActionState::Stopped);
}

TEST_F(FEntityActionTest, OpenAndEndlessLengthsAreNeverClamped) {
    for (Fix64 length : {FEntityAction::Indeterminate, FEntityAction::Infinite}) {
        auto action = Make<ProbeAction>(length);
        action->runForever = true;
        action->Start();
        // The largest step fills the elapsed time completely, so the 5 added next would overflow
        // it. The action still receives that 5 in full.
        EXPECT_EQ(action->Update(Fix64::MaxValue), Fix64::Zero);
        EXPECT_EQ(action->Update(Fix64(5)), Fix64::Zero);
        EXPECT_EQ(action->deltas.back(), Fix64(5));
        EXPECT_EQ(action->Elapsed(), Fix64::MaxValue);  // saturated, not wrapped
    }
}

TEST_F(FEntityActionTest, AnActionNotRunningUsesNoTime) {
    auto fresh = Make<ProbeAction>(S(1));
    // The whole step comes back, so a caller can pass it on to another action.
    EXPECT_EQ(fresh->Update(S(0.25)), S(0.25));
    auto stopped = Make<ProbeAction>(S(1));
    stopped->Start();
    stopped->Stop();
    EXPECT_EQ(stopped->Update(S(0.25)), S(0.25));
    EXPECT_TRUE(fresh->deltas.empty());
    EXPECT_TRUE(stopped->deltas.empty());
    EXPECT_EQ(fresh->Elapsed(), Fix64::Zero);
}

TEST_F(FEntityActionTest, StartingARunningActionKeepsItsTimeAndAStoppedOneStartsAfresh) {
    auto action = Make<ProbeAction>(S(1));
    action->Start();
    action->Update(S(0.25));
    action->Start();
    EXPECT_EQ(action->Elapsed(), S(0.25));
    EXPECT_EQ(action->starts, 1);
    action->Stop();
    action->Stop();
    action->Start();
    EXPECT_EQ(action->State(), FEntityActionState::Running);
    EXPECT_EQ(action->Elapsed(), Fix64::Zero);
    EXPECT_EQ(action->starts, 2);
    // Stopped once, and told in its stop hook the state it was leaving.
    EXPECT_EQ(action->statesAtStop, (std::vector<FEntityActionState>{FEntityActionState::Running}));
}

TEST_F(FEntityActionTest, AStoppingTopLevelActionLeavesItsOwnerAndAChildDoesNot) {
    auto owner = Make<TestEntity>();
    auto child = Make<ProbeAction>(S(1));
    auto sequence = Make<anim::FEntityActionSequence>(std::vector<engine::Ref<FEntityAction>>{child});
    auto loose = Make<ProbeAction>(S(1));
    owner->AddAction(sequence);
    owner->AddAction(loose);

    // The child belongs to the sequence and not to the list, so its stop leaves both entries in
    // place.
    child->Stop();
    EXPECT_EQ(owner->List().Count(), 2);
    loose->Stop();
    EXPECT_FALSE(owner->List().HasAction(loose));
    EXPECT_TRUE(owner->List().HasAction(sequence));
    // Stopping does not cut the links: the child keeps its parent and the target it got through
    // the sequence.
    EXPECT_EQ(child->Parent(), sequence.Get());
    EXPECT_EQ(child->Target(), owner.Get());

    auto neverGiven = Make<ProbeAction>();
    neverGiven->Stop();  // no owner to leave
    // The stop hook runs even for an action that never started.
    EXPECT_EQ(neverGiven->statesAtStop, (std::vector<FEntityActionState>{FEntityActionState::NotStarted}));
}

}  // namespace
}  // namespace actions_test
