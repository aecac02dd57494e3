/*
 * Runs property tweens against the fixture's entity and compares its plain fields with values
 * worked out by hand. Most tests step the owner's action list directly by a number of seconds, so
 * each expected value follows from the elapsed fraction of the duration. The last test goes
 * through the tween engine instead, where engine frames and world updates are separate sources of
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestEntity.h"
#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionTweenPropertyBy.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "anim/actions/FEntityActionTweenPropertyToFloatCallback.h"
#include "anim/actions/FTweenEngine.h"
#include "engine/Time.h"

namespace actions_test {
namespace {

using anim::FEntityActionState;
using anim::FEntityActionTweenPropertyByColor;
using anim::FEntityActionTweenPropertyByFloat;
using anim::FEntityActionTweenPropertyToFloat;
using anim::FEntityActionTweenPropertyToInt;
using anim::FEntityActionTweenPropertyToVector2;
using engine::Color;
using engine::Ease;
using engine::Make;
using engine::Ref;
using engine::Vector2;

class PropertyTweensTest : public EntityActionsTest {};

TEST_F(PropertyTweensTest, AToTweenEndsOnItsValueInTheUpdateThatReachesIt) {
    auto fade = Make<FEntityActionTweenPropertyToFloat>(0.5f, "Alpha", 0.0f, Ease::Linear);
    owner->AddAction(fade);
    // 0.7 + (0.2 - 0.7) is not quite 0.2 in floats.
    owner->scale = 0.7f;
    owner->AddAction(Make<FEntityActionTweenPropertyToFloat>(0.5f, "Scale", 0.2f, Ease::Linear));
    Step(0.25);
    EXPECT_FLOAT_EQ(owner->alpha, 0.5f);
    EXPECT_EQ(fade->State(), FEntityActionState::Running);
    Step(0.25);
    // Exact comparison is meant here: the finishing update must leave the end value itself, not a
    // sum that comes close to it.
    EXPECT_EQ(owner->alpha, 0.0f);
    EXPECT_EQ(owner->scale, 0.2f);
    EXPECT_EQ(fade->State(), FEntityActionState::Stopped);
    Step(0.25);
    EXPECT_EQ(owner->alpha, 0.0f);  // a stopped tween leaves the last value
}

TEST_F(PropertyTweensTest, ARepeatedByTweenGoesOnFromWhereItsLastCycleEnded) {
    // Scale starts at 1, so the cycles end at 1.5 and 2.0. If the second cycle reused the first
    // one's start value, it would end at 1.5 again.
    auto punch = Make<FEntityActionTweenPropertyByFloat>(1.0f, "Scale", 0.5f, Ease::Linear);
    owner->AddAction(Make<anim::FEntityActionRepeat>(2, punch));
    Step(1.0);
    EXPECT_FLOAT_EQ(owner->scale, 1.5f);
    Step(1.0);
    EXPECT_FLOAT_EQ(owner->scale, 2.0f);
}

TEST_F(PropertyTweensTest, ValuesOfEveryKindFollowTheirRule) {
    owner->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    auto count = Make<FEntityActionTweenPropertyToInt>(1.0f, "Count", 3, Ease::Linear);
    // A By tween adds its value to the start: halfway, red is 0.5 + 0.5 * 0.25 = 0.625. The other
    // channels have a change of zero and keep their start values.
    auto tint = Make<FEntityActionTweenPropertyByColor>(1.0f, "Color", Color(0.25f, 0, 0, 0), Ease::Linear);
    auto flight = Make<FEntityActionTweenPropertyToVector2>(1.0f, "Position", Vector2(4, -2), Ease::Linear);
    owner->AddAction(count);
    owner->AddAction(tint);
    auto weights =
        Make<anim::FEntityActionTweenPropertyToVector4>(1.0f, "Weights", engine::Vector4(2, 4, 6, 8), Ease::Linear);
    owner->AddAction(flight);
    owner->AddAction(weights);

    Step(0.5);
    EXPECT_EQ(owner->weights, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(owner->count, 1);  // 1.5 truncated
    EXPECT_FLOAT_EQ(owner->color.r, 0.625f);
    EXPECT_EQ(owner->position, Vector2(2, -1));
    Step(0.5);
    EXPECT_EQ(owner->count, 3);
    EXPECT_EQ(owner->color, Color(0.75f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(owner->position, Vector2(4, -2));
}

TEST_F(PropertyTweensTest, AnOvershootingEaseOvershootsThePropertyAndSettlesOnTheEnd) {
    owner->alpha = 0.0f;
    owner->AddAction(Make<FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 1.0f, Ease::BackOut));
    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Step(0.1);
        // The peak is collected along the way, because the final value alone would not show that
        // alpha had gone past 1.
        highest = std::max(highest, owner->alpha);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(owner->alpha, 1.0f);
}

TEST_F(PropertyTweensTest, AGivenStartValueWinsOverThePropertysOwn) {
    owner->alpha = 0.9f;
    // Halfway between the two given values is 0.3. Had the tween started from the property's own
    // 0.9, the result would be 0.55 or 0.65, depending on which value is the end.
    owner->AddAction(Make<FEntityActionTweenPropertyToFloat>(1.0f, "Alpha", 0.2f, 0.4f, Ease::Linear));
    Step(0.5);
    EXPECT_FLOAT_EQ(owner->alpha, 0.3f);
}

TEST_F(PropertyTweensTest, APropertyWithoutAGetterStartsFromZero) {
    auto tween = Make<FEntityActionTweenPropertyToFloat>(1.0f, "Unreadable", 2.0f, Ease::Linear);
    owner->AddAction(tween);
    // The field itself holds 7, so a zero here shows that the tween did not take its start from
    // it. Halfway to 2 is then 1, where a start of 7 would give 4.5.
    EXPECT_EQ(tween->InitialValue(), 0.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(owner->unreadable, 1.0f);

    // A name that was never registered leaves the tween without a setter, and adding it to the
    // owner still goes through.
    auto missing = Make<FEntityActionTweenPropertyToFloat>(1.0f, "NoSuchProperty", 2.0f, Ease::Linear);
    owner->AddAction(missing);
    EXPECT_FALSE(missing->PropertySetter());
    auto colourOfNothing = Make<FEntityActionTweenPropertyByColor>(1.0f, "Tint", Color(), Ease::Linear);
    owner->AddAction(colourOfNothing);
    EXPECT_EQ(colourOfNothing->InitialValue(), Color::Clear());
}

TEST_F(PropertyTweensTest, ACallbackTweenChasesAMovingEnd) {
    float target = 1.0f;
    // The lambda captures the target by reference, so later changes reach the tween. Its start is
    // the given 0, not the entity's alpha of 1: halfway to 3 gives 1.5, where a start of 1 would
    // give 2.
    auto chase = Make<anim::FEntityActionTweenPropertyToFloatCallback>(
        1.0f, "Alpha", 0.0f, [&target] { return target; }, Ease::Linear);
    EXPECT_EQ(chase->TweenValue(), 1.0f);  // asked once while made
    owner->AddAction(chase);
    target = 3.0f;
    Step(0.5);
    EXPECT_FLOAT_EQ(owner->alpha, 1.5f);
    // The end moves again before the last update, and alpha lands on the new 2 rather than on the
    // 3 it was heading for.
    target = 2.0f;
    Step(0.5);
    EXPECT_EQ(owner->alpha, 2.0f);
}

TEST_F(PropertyTweensTest, TheEasedFractionAndTheTwoPartEase) {
    auto tween = Make<FEntityActionTweenPropertyToFloat>(2.0f, "Alpha", 0.0f, Ease::QuadIn);
    owner->AddAction(tween);
    Step(1.0);
    // One second of two is a fraction of 0.5, which the quadratic ease squares to 0.25.
    EXPECT_FLOAT_EQ(tween->EasedT(), 0.25f);

    const auto linear = engine::EaseFunctionOf(Ease::Linear);
    const auto quad = engine::EaseFunctionOf(Ease::QuadIn);
    using Tween = anim::FEntityActionTweenProperty<float>;
    // The ease is split at half the duration and half the change. At time 1 of 4 the linear part
    // gives 2.5. Time 3 is halfway through the second part, where the quadratic gives 0.25, so the
    // result is 5 + 0.25 * 5 = 6.25.
    EXPECT_FLOAT_EQ(Tween::TestEaseOut(1.0f, 0.0f, 10.0f, 4.0f, linear, quad, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(Tween::TestEaseOut(3.0f, 0.0f, 10.0f, 4.0f, linear, quad, 0.5f), 6.25f);
    EXPECT_FLOAT_EQ(Tween::TestEaseOut(4.0f, 0.0f, 10.0f, 4.0f, linear, quad, 0.5f), 10.0f);
}

TEST_F(PropertyTweensTest, WorldUpdateTweensMoveOnlyWithTheWorldStep) {
    auto tween = engine::TweenEngine::To(owner.Get(), "Alpha", 0.0f, 1.0f);
    // Once moved to the world update, the tween must ignore ordinary frames: thirty of them leave
    // alpha at 1.
    tween->SetUpdate(anim::FTweenEngine::WorldUpdate);
    StepFrames(30);
    EXPECT_EQ(owner->alpha, 1.0f);

    const float step = engine::Time::cFixedDelta;
    anim::FTweenEngine::HandleFWorldUpdate(step);
    EXPECT_NEAR(owner->alpha, 1.0f - step, 1e-6f);
    anim::FTweenEngine::HandleFWorldUpdate(step);
    EXPECT_NEAR(owner->alpha, 1.0f - 2 * step, 1e-6f);
    // These walks and the two before them have to cover the whole second, so the tween ends on
    // exactly 0.
    for (int i = 0; i < 60; ++i) anim::FTweenEngine::HandleFWorldUpdate(step);
    EXPECT_EQ(owner->alpha, 0.0f);
}

}  // namespace
}  // namespace actions_test
