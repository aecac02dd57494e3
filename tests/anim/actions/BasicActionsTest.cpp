/*
 * Checks the simple actions: waits, calls, animation players and the node animation. Each test
 * adds an action to the fixture's entity, or stops it without adding it, and then steps the
 * entity's list by hand. What matters is in which update an action ends, mostly counted with
 * UpdatesToStop, and what already happens inside the add or the constructor.
 */
#include <gtest/gtest.h>

#include <string>

#include "RisingCurves.h"
#include "TestEntity.h"
#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelayFrame.h"
#include "anim/actions/FEntityActionDelayUntil.h"
#include "anim/actions/FEntityActionFNodeAnimation.h"
#include "anim/actions/FEntityActionPlayAnimType.h"
#include "anim/actions/FEntityActionPlayRawAnim.h"
#include "support/CapturedLog.h"
#include "ui2d/FLogLines.h"

namespace actions_test {
namespace {

using anim::FEntityAction;
using anim::FEntityActionState;
using engine::Make;
using engine::Ref;

class BasicActionsTest : public EntityActionsTest {};

TEST_F(BasicActionsTest, AFrameWaitEndsAtTheUpdateAfterItsFrames) {
    auto wait = Make<anim::FEntityActionDelayFrame>(2);
    owner->AddAction(wait);
    // A wait of 2 frames takes 3 updates: two are waited through and the third ends it.
    EXPECT_EQ(UpdatesToStop(*wait), 3);
    // Started again, it counts anew.
    owner->AddAction(wait);
    EXPECT_EQ(UpdatesToStop(*wait), 3);
}

TEST_F(BasicActionsTest, AConditionWaitAsksFromItsFirstUpdateOn) {
    int asked = 0;
    bool open = false;
    auto wait = Make<anim::FEntityActionDelayUntil>([&] {
        ++asked;
        return open;
    });
    owner->AddAction(wait);
    // Adding starts the wait but does not ask the condition yet.
    EXPECT_EQ(asked, 0);
    owner->List().UpdateActions(S(0.1));
    EXPECT_EQ(wait->State(), FEntityActionState::Running);
    open = true;
    EXPECT_EQ(UpdatesToStop(*wait), 1);
    // One question for each update: the first found the condition false, the second found it true.
    EXPECT_EQ(asked, 2);
}

TEST_F(BasicActionsTest, ACallAloneHappensInsideTheAddAndLeavesAtTheNextFrame) {
    int calls = 0;
    // With true the call is also made on cancelling. That is the harder case here, since leaving
    // the list must not count as a cancel once the call has been made.
    auto call = Make<anim::FEntityActionCallMethod>([&] { ++calls; }, true);
    owner->AddAction(call);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(owner->List().HasAction(call));
    owner->List().UpdateActions(S(0.1));
    EXPECT_FALSE(owner->List().HasAction(call));
    EXPECT_EQ(calls, 1);  // never twice, though it calls when cancelled
}

TEST_F(BasicActionsTest, ACallCancelledBeforeItRanCallsOnlyWhenAsked) {
    testing_support::CapturedLog log;
    int calls = 0;
    auto quiet = Make<anim::FEntityActionCallMethod>([&] { ++calls; }, false);
    auto insistent = Make<anim::FEntityActionCallMethod>([&] { calls += 10; }, true);
    // Neither action is ever added, so Stop arrives before the call had a chance to run.
    quiet->Stop();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.CountContaining("cancel call"), 0u);
    // Adding 10 rather than 1 tells this call apart from the quiet one. The log line is written
    // only when the cancel really makes the call.
    insistent->Stop();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(log.CountContaining("cancel call"), 1u);
}

TEST_F(BasicActionsTest, PlayingAnAnimationTypeLastsAsLongAsTheAnimation) {
    // An updatesToStop of 3 means the action waited for the animation, which the loop below moves
    // to its end just before the third update. A 1 means it did not wait at all.
    struct Case {
        const char* name;
        bool zeroDuration;
        bool spinOnStopped;
        float speed;
        bool withHandle;
        int updatesToStop;
    };
    const Case cases[] = {
        {"plays to its end", false, false, 1.0f, true, 3},
        {"zero duration", true, false, 1.0f, true, 1},
        {"no handle", false, false, 1.0f, false, 1},
        {"stopped animation", false, false, 0.0f, true, 1},
        {"stopped animation, waiting on", false, true, 0.0f, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = Make<TestAnimState>();
        state->speed = c.speed;
        // Set before the add, because the add already plays the animation, as the check of played
        // right after it shows.
        owner->animState = c.withHandle ? state : nullptr;
        auto play = Make<anim::FEntityActionPlayAnimType>(4, 1.0f, true, nullptr, c.zeroDuration, c.spinOnStopped);
        owner->AddAction(play);
        EXPECT_EQ(owner->played.back(), "type 4");
        int updates = 0;
        // The limit of 10 keeps an action that never stops from hanging the test; the count then
        // fails to match.
        while (play->State() != FEntityActionState::Stopped && updates < 10) {
            ++updates;
            if (updates == 3) state->currentTime = state->duration;
            owner->List().UpdateActions(S(0.1));
        }
        EXPECT_EQ(updates, c.updatesToStop);
    }

    auto state = Make<TestAnimState>();
    owner->animState = state;
    auto replaced = Make<anim::FEntityActionPlayAnimType>(1, 1.0f, false, nullptr, false, false);
    owner->AddAction(replaced);
    // The animation is switched off well before its end, and the action must not go on waiting for
    // a time that will not come.
    state->enabled = false;
    EXPECT_EQ(UpdatesToStop(*replaced), 1);

    // A type named by an enumeration, as the built-in types are, plays by its number.
    enum class BuiltInType { Hit = 3 };
    owner->AddAction(Make<anim::FEntityActionPlayAnimType>(BuiltInType::Hit, 1.0f, false, nullptr, true, false));
    EXPECT_EQ(owner->played.back(), "type 3");
}

TEST_F(BasicActionsTest, PlayingANamedAnimationLastsItsLength) {
    owner->animLength = 0.25f;
    auto play = Make<anim::FEntityActionPlayRawAnim>("Open", false, false);
    owner->AddAction(play);
    EXPECT_EQ(owner->played, std::vector<std::string>{"Open"});
    // The duration is the length the entity reports, known as soon as the action is added.
    EXPECT_EQ(play->Duration(), S(0.25f));
    EXPECT_EQ(UpdatesToStop(*play), 3);

    auto once = Make<anim::FEntityActionPlayRawAnim>("Close", false, true);
    owner->AddAction(once);
    // With the last argument true the length is open, although the entity still reports 0.25 s,
    // and the first update ends the action.
    EXPECT_TRUE(once->IndeterminateLength());
    EXPECT_EQ(UpdatesToStop(*once), 1);
}

TEST_F(BasicActionsTest, ANodeAnimationWithoutCurvesOrOffANodeReportsItAndEnds) {
    FLogLines log;
    auto empty = Make<anim::FEntityActionFNodeAnimation>(nullptr);
    // The missing helper is reported by the constructor, before the action is added. The action
    // can still be run and ends at its first update.
    EXPECT_EQ(log.CountContaining("Helper can't be null"), 1u);
    owner->AddAction(empty);
    EXPECT_EQ(UpdatesToStop(*empty), 1);

    auto offNode = Make<anim::FEntityActionFNodeAnimation>(Make<RisingCurves>().Get(), 2.0f);
    // The duration is already known here, before the action has any target.
    EXPECT_EQ(offNode->Duration(), Fix64::Make(0.5f));
    owner->AddAction(offNode);
    // The test entity is not a node, so the curves have nothing to drive; the action ends at once
    // instead of staying in the list.
    EXPECT_EQ(UpdatesToStop(*offNode), 1);
    EXPECT_EQ(log.CountContaining("FEntityActionFNodeAnimation needs to be on FNode"), 1u);
}

}  // namespace
}  // namespace actions_test
