/*
 * Puts tween, sequence, callback and curve actions on a node and advances them with interface
 * steps, then reads back the node's properties and the action's state. The fixture registers the
 * node properties and installs the node action list before a test body runs, because the tweens
 * find their property by its string name. The tests cover nodes on and off the stage, and tell
 * stopping an action apart from merely removing it.
 */
#include "anim/actions/FNodeActionList.h"

#include <gtest/gtest.h>

#include "RisingCurves.h"

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionFNodeAnimation.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "engine/Time.h"
#include "support/TesseraFixture.h"
#include "ui2d/FNodeTweens.h"

namespace actions_test {
namespace {

using anim::FEntityAction;
using anim::FEntityActionState;
using engine::Ease;
using engine::Make;
using engine::Ref;
using math::Fix64;

class FNodeActionListTest : public testing_support::TesseraFixture {
protected:
    void SetUp() override {
        TesseraFixture::SetUp();
        ui2d::RegisterNodeTweenProperties();
        anim::FNodeActionList::Install();
    }
};

TEST_F(FNodeActionListTest, ANodeOnStageFadesAndLetsTheFinishedTweenGo) {
    auto node = NodeOnStage("fader");
    // The fade lasts four fixed steps, so each step takes a quarter off alpha: two steps leave
    // 0.5, and the three after them go one past the end.
    const float seconds = 4 * engine::Time::cFixedDelta;
    auto fade = Make<anim::FEntityActionTweenPropertyToFloat>(seconds, "Alpha", 0.0f, Ease::Linear);
    node->AddAction(fade);
    EXPECT_EQ(fade->Target()->EntityObject(), node.Get());

    StepInterface(2);
    EXPECT_NEAR(node->Alpha(), 0.5f, 1e-3f);
    StepInterface(3);
    EXPECT_EQ(node->Alpha(), 0.0f);
    EXPECT_EQ(fade->State(), FEntityActionState::Stopped);
    EXPECT_FALSE(node->HasAction(fade));
}

TEST_F(FNodeActionListTest, ANodeOffStageStartsItsActionsButDoesNotAdvanceThem) {
    auto node = Make<ui2d::FNode>("waiting");
    node->SetAlpha(0.25f);
    auto fade = Make<anim::FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 1.0f, Ease::Linear);
    node->AddAction(fade);
    // The start value is already read when the action is added, before a step has run. That shows
    // the action has started although the node is on no stage.
    EXPECT_EQ(fade->InitialValue(), 0.25f);
    StepInterface(3);
    EXPECT_EQ(fade->Elapsed(), Fix64::Zero);

    Stage().AddChild(node.Get());
    StepInterface();
    EXPECT_GT(fade->Elapsed(), Fix64::Zero);
    EXPECT_GT(node->Alpha(), 0.25f);
}

TEST_F(FNodeActionListTest, AnActionStoppedInsideTheWalkLeavesThroughTheNode) {
    auto node = NodeOnStage("caller");
    int calls = 0;
    // Ten seconds is far longer than the two steps below, so this tween can't finish by itself.
    // Its Stopped state has to come from the callback.
    Ref<FEntityAction> other = Make<anim::FEntityActionTweenPropertyToFloat>(10.0f, "x", 100.0f, Ease::Linear);
    // The second callback stops the node's whole list while the sequence that runs it is still in
    // that list. One counted call shows that the sequence did not start over.
    auto stopper = Make<anim::FEntityActionSequence>(std::vector<Ref<FEntityAction>>{
        Make<anim::FEntityActionCallMethod>([&calls] { ++calls; }, false),
        Make<anim::FEntityActionCallMethod>([&] { node->StopAllActions(false); }, false)});
    node->AddAction(other);
    node->AddAction(stopper);
    StepInterface(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->EntityActionList()->Count(), 0);
    EXPECT_EQ(other->State(), FEntityActionState::Stopped);
    EXPECT_GT(node->x(), 0.0f);  // it moved before it was stopped
}

TEST_F(FNodeActionListTest, RemovingEveryActionLeavesThemRunning) {
    auto node = NodeOnStage("keeper");
    auto fade = Make<anim::FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 0.0f, Ease::Linear);
    node->AddAction(fade);
    node->RemoveAllActions();
    // The list is empty, yet the fade still counts as running: removal does not stop an action,
    // unlike StopAllActions above.
    EXPECT_EQ(node->EntityActionList()->Count(), 0);
    EXPECT_EQ(fade->State(), FEntityActionState::Running);
}

TEST_F(FNodeActionListTest, ANodeFollowsItsAnimationCurvesAndKeepsTheLastFrameBeforeTheEnd) {
    auto node = NodeOnStage("curved");
    const float speed = 4.0f;
    // The first vector is added to the curve position and the second scales it. At curve time 0.25
    // the node has alpha 0.25, scale 1.25 and position (10.5, -0.25).
    auto animation = Make<anim::FEntityActionFNodeAnimation>(Make<RisingCurves>().Get(), speed,
                                                             engine::Vector2{10.0f, 0.0f}, engine::Vector2{2.0f, 1.0f});
    node->AddAction(animation);
    StepInterface();
    ASSERT_EQ(animation->State(), FEntityActionState::Running);
    // Elapsed time is multiplied by the speed to get curve time, so the one-second curves are
    // through in a quarter of a second.
    const float t = static_cast<float>(animation->Elapsed()) * speed;
    EXPECT_NEAR(node->Alpha(), t, 1e-4f);
    EXPECT_NEAR(node->Scale(), 1.0f + t, 1e-4f);
    EXPECT_NEAR(node->Position().x, 10.0f + 2.0f * t, 1e-4f);
    EXPECT_NEAR(node->Position().y, -t, 1e-4f);

    float alphaBefore = node->Alpha();
    while (animation->State() == FEntityActionState::Running) {
        // Keeps the alpha from before each step. After the loop it is the value that the stopping
        // step found, and the checks show that this step wrote no end value of 1 over it.
        alphaBefore = node->Alpha();
        StepInterface();
    }
    EXPECT_EQ(node->Alpha(), alphaBefore);
    EXPECT_LT(alphaBefore, 1.0f);
}

}  // namespace
}  // namespace actions_test
