/*
 * Checks the actions that hold other actions, namely the sequence, the spawn and the repeat, along
 * with the waits and calls they are filled with. The common thread is time: what one child leaves
 * of an update has to reach the next child or cycle, and a container's length follows from its
 * children. The tests step the entity's list by chosen amounts, and the calls append their names
 * to one vector so that their order can be read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProbeAction.h"
#include "TestEntity.h"
#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionSpawn.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "support/CapturedLog.h"

namespace actions_test {
namespace {

using anim::FEntityAction;
using anim::FEntityActionCallMethod;
using anim::FEntityActionDelay;
using anim::FEntityActionRepeat;
using anim::FEntityActionSequence;
using anim::FEntityActionSpawn;
using anim::FEntityActionState;
using engine::Make;
using engine::Ref;
using Actions = std::vector<Ref<FEntityAction>>;

class ContainersTest : public EntityActionsTest {
protected:
    // The false makes a wait that ignores the pause flag; the last test builds one with true for
    // comparison.
    Ref<FEntityAction> Wait(double seconds) { return Make<FEntityActionDelay>(static_cast<float>(seconds), false); }
    Ref<FEntityAction> Call(std::string name, bool ifCanceled = false) {
        // The name is captured by value because the action outlives this function. The fixture is
        // captured by pointer, so the action must not run after the fixture is gone.
        return Make<FEntityActionCallMethod>([this, name] { calls.push_back(name); }, ifCanceled);
    }

    std::vector<std::string> calls;
};

TEST_F(ContainersTest, ASequenceHandsTheRestOfAnUpdateToTheNextChild) {
    auto wait = Wait(0.25);
    auto tween = Make<anim::FEntityActionTweenPropertyToFloat>(0.5f, "Alpha", 0.0f, engine::Ease::Linear);
    auto sequence = Make<FEntityActionSequence>(Actions{wait, tween});
    owner->AddAction(sequence);
    EXPECT_EQ(sequence->Duration(), S(0.25) + S(0.5));

    owner->List().UpdateActions(S(0.3));
    EXPECT_EQ(wait->State(), FEntityActionState::Stopped);
    // The step of 0.3 s passes the end of the wait by 0.05 s, and the tween gets that in the same
    // update. The expected value is a difference of two converted numbers, since converting 0.05
    // directly could round differently.
    EXPECT_EQ(tween->Elapsed(), S(0.3) - S(0.25));
    // After 0.05 s of 0.5 s a linear tween has gone a tenth of the way from 1 to 0.
    EXPECT_NEAR(owner->alpha, 0.9f, 1e-5f);
}

TEST_F(ContainersTest, CallsInASequenceHappenAtStartAndAtTheHandOver) {
    auto sequence = Make<FEntityActionSequence>(Actions{Call("first"), Call("second")});
    owner->AddAction(sequence);
    // Starting the sequence starts its first child, so that call is made inside the add. The
    // second waits for the hand-over in the next update.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    owner->List().UpdateActions(S(0.1));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The second call has been made, but like a call on its own it needs one more update to end,
    // and the sequence waits for it.
    EXPECT_EQ(sequence->State(), FEntityActionState::Running);
    owner->List().UpdateActions(S(0.1));
    EXPECT_EQ(sequence->State(), FEntityActionState::Stopped);
    EXPECT_EQ(owner->List().Count(), 0);
}

// Children that end within the update that hands over to them used to lose the time they left, so the container
// reached its own length while a child still needed time, and then gave it none for ever.
TEST_F(ContainersTest, TimeLeftByAChildEndingInItsHandOverIsKept) {
    struct Case {
        const char* name;
        Ref<FEntityAction> action;
        int updatesToStop;
    };
    // For the sequence, 0.1 + 0.1 + 0.5 makes 0.7 s, and steps of 0.3 s reach 0.3, 0.6 and 0.9, so
    // the third update ends it. The repeat also takes three updates, although its cycles add up to
    // just one step.
    const Fix64 step = S(0.3);
    const Case cases[] = {
        {"sequence", Make<FEntityActionSequence>(Actions{Wait(0.1), Wait(0.1), Wait(0.5)}), 3},
        {"repeat", Make<FEntityActionRepeat>(3, Wait(0.1)), 3},
        {"spawn of a sequence",
         Make<FEntityActionSpawn>(Actions{Make<FEntityActionSequence>(Actions{Wait(0.1), Wait(0.1), Wait(0.5)})}), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->AddAction(c.action);
        EXPECT_EQ(UpdatesToStop(*c.action, step), c.updatesToStop);
    }
}

TEST_F(ContainersTest, StoppingASequenceEarlyStillMakesItsOutstandingCalls) {
    // A probe made without a length is open-ended, so it holds the sequence at index 1 and the two
    // calls behind it stay unreached.
    auto running = Make<ProbeAction>();
    auto sequence = Make<FEntityActionSequence>(Actions{Wait(0.1), running, Call("third"), Call("fourth")});
    owner->AddAction(sequence);
    owner->List().UpdateActions(S(0.2));
    ASSERT_EQ(sequence->CurrentIndex(), 1);

    sequence->Stop();
    // Both calls were built not to run when cancelled, yet the sequence makes them, in order, when
    // it is stopped early.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "fourth"}));
    // The child that was current is not stopped along with its sequence.
    EXPECT_EQ(running->State(), FEntityActionState::Running);
    EXPECT_FALSE(owner->List().HasAction(sequence));
}

TEST_F(ContainersTest, ContainerLengthsFollowTheirChildren) {
    auto spawn = Make<FEntityActionSpawn>(Actions{Wait(0.5), Wait(1.0)});
    auto open = Make<FEntityActionSpawn>(Actions{Wait(0.5), Make<ProbeAction>(), Wait(9)});
    auto openSequence = Make<FEntityActionSequence>(Actions{Wait(0.5), Make<ProbeAction>()});
    auto forever = Make<FEntityActionRepeat>(FEntityActionRepeat::cForever, Wait(1));
    auto threeTimes = Make<FEntityActionRepeat>(3, Wait(1));
    for (const auto& action : Actions{spawn, open, openSequence, forever, threeTimes}) action->SetTarget(owner);

    // A spawn lasts as long as its longest child, here 1 s out of 0.5 and 1. A single open child
    // makes the whole container open, even next to a wait of 9 s, and a repeat multiplies, 3 times
    // 1 s.
    EXPECT_EQ(spawn->Duration(), S(1));
    EXPECT_TRUE(open->IndeterminateLength());
    EXPECT_TRUE(openSequence->IndeterminateLength());
    EXPECT_TRUE(forever->InfiniteLength());
    EXPECT_EQ(threeTimes->Duration(), S(3));
}

TEST_F(ContainersTest, ASpawnEndsWhenEveryChildHas) {
    auto shorter = Wait(0.5);
    auto spawn = Make<FEntityActionSpawn>(Actions{shorter, Wait(1.0)});
    owner->AddAction(spawn);
    owner->List().UpdateActions(S(0.75));
    EXPECT_EQ(shorter->State(), FEntityActionState::Stopped);
    EXPECT_EQ(spawn->State(), FEntityActionState::Running);
    // From 0.75 s, one step of 0.25 s lands exactly on the end of the longer wait, and reaching it
    // is enough.
    EXPECT_EQ(UpdatesToStop(*spawn, S(0.25)), 1);

    auto empty = Make<FEntityActionSpawn>(Actions{});
    owner->AddAction(empty);
    // With no child to wait for, the first update ends the spawn.
    EXPECT_EQ(UpdatesToStop(*empty, S(0.1)), 1);
}

TEST_F(ContainersTest, ARepeatCarriesEachCycleLeftoverIntoTheNext) {
    auto child = Wait(1.0);
    auto repeat = Make<FEntityActionRepeat>(3, child);
    owner->AddAction(repeat);
    owner->List().UpdateActions(S(1.2));
    // One cycle of 1 s is complete and 0.2 s of the second has run.
    EXPECT_EQ(repeat->Iteration(), 1);
    EXPECT_EQ(child->Elapsed(), S(1.2) - S(1.0));
    // From 1.2 s in steps of 0.4 s, the fifth step reaches 3 s.
    EXPECT_EQ(UpdatesToStop(*repeat, S(0.4)), 5);
    // The iteration counts finished cycles, so it ends at 3 and not at the index of the last
    // cycle.
    EXPECT_EQ(repeat->Iteration(), 3);

    auto forever = Make<FEntityActionRepeat>(FEntityActionRepeat::cForever, Wait(0.1));
    owner->AddAction(forever);
    // The -1 means that 50 updates passed without a stop. Each step of 0.25 s is longer than a
    // cycle of 0.1 s, so at least one cycle has to end per update.
    EXPECT_EQ(UpdatesToStop(*forever, S(0.25), 50), -1);
    EXPECT_GE(forever->Iteration(), 50);
}

TEST_F(ContainersTest, WaitsEndInTheUpdateThatReachesThemAndHeedThePauseIfAsked) {
    auto zero = Wait(0);
    zero->SetTarget(owner);
    zero->Start();
    // Driven directly, without the list, to see the return value: a wait of zero uses nothing and
    // gives the whole step back.
    EXPECT_EQ(zero->Update(S(0.2)), S(0.2));
    EXPECT_EQ(zero->State(), FEntityActionState::Stopped);

    auto heeding = Make<FEntityActionDelay>(1.0f, true);
    auto ignoring = Wait(1.0);
    owner->AddAction(heeding);
    owner->AddAction(ignoring);
    FEntityActionDelay::SetPaused(true);
    owner->List().UpdateActions(S(0.5));
    // The flag is static and shared by the delays, so it is cleared right after the one update
    // that needs it, before a failing check or a later test could meet it.
    FEntityActionDelay::SetPaused(false);
    EXPECT_EQ(heeding->Elapsed(), Fix64::Zero);
    EXPECT_EQ(ignoring->Elapsed(), S(0.5));
    EXPECT_EQ(heeding->State(), FEntityActionState::Running);
}

}  // namespace
}  // namespace actions_test
