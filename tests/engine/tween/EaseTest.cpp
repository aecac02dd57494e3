/*
 * Calls the ease functions directly with time, begin, change and duration, without any tween. The
 * tests check the ends of every curve, known points on many of them, and the overshoot of the Back
 * and Elastic shapes.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseFunctionOf;

// Correct only while BounceInOut is the last enumerator and the values run from 0 without gaps.
constexpr int cEaseCount = static_cast<int>(Ease::BounceInOut) + 1;

TEST(EaseTest, EveryEaseRunsFromBeginToBeginPlusChange) {
    for (int i = 0; i < cEaseCount; ++i) {
        const auto ease = EaseFunctionOf(static_cast<Ease>(i));
        SCOPED_TRACE(i);
        EXPECT_NEAR(ease(0.0f, 2.0f, 3.0f, 0.5f), 2.0f, 1e-5f);
        // At the full duration the result is begin plus change, 2 + 3 = 5.
        EXPECT_NEAR(ease(0.5f, 2.0f, 3.0f, 0.5f), 5.0f, 1e-5f);
        // Dividing time by duration would be 0 / 0 here, so this input needs its own answer.
        EXPECT_FLOAT_EQ(ease(0.0f, 2.0f, 3.0f, 0.0f), 5.0f) << "a zero duration is already at its end";
    }
}

TEST(EaseTest, ShapesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Fractions of the way at time t of a one-second ease.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},       {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::CubicIn, 0.5f, 0.125f},      {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::QuartIn, 0.5f, 0.0625f},     {Ease::QuintIn, 0.5f, 0.03125f},
        {Ease::SineInOut, 0.5f, 0.5f},      {Ease::SineOut, 0.5f, 0.70710677f},
        {Ease::ExpoOut, 0.1f, 0.5f},        {Ease::ExpoIn, 0.9f, 0.5f},
        {Ease::CircIn, 0.6f, 0.2f},         {Ease::CircOut, 0.4f, 0.8f},
        {Ease::BounceOut, 1 / 2.75f, 1.0f}, {Ease::BounceIn, 1 - 1 / 2.75f, 0.0f},
        {Ease::QuintInOut, 0.5f, 0.5f},     {Ease::BackInOut, 0.5f, 0.5f},
    };
    // The expected values can be worked out by hand: CircIn at 0.6 is 1 - sqrt(1 - 0.36) = 0.2,
    // and QuadInOut at 0.25 is 2 * 0.0625 = 0.125.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseFunctionOf(c.ease)(c.t, 0.0f, 1.0f, 1.0f), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootTheirEnds) {
    float backOutPeak = 0.0f, backInLow = 0.0f, elasticOutPeak = 0.0f;
    // Samples lie strictly between the ends, so whatever exceeds 0 or 1 comes from the curve
    // itself.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        backOutPeak = std::max(backOutPeak, EaseFunctionOf(Ease::BackOut)(t, 0.0f, 1.0f, 1.0f));
        backInLow = std::min(backInLow, EaseFunctionOf(Ease::BackIn)(t, 0.0f, 1.0f, 1.0f));
        elasticOutPeak = std::max(elasticOutPeak, EaseFunctionOf(Ease::ElasticOut)(t, 0.0f, 1.0f, 1.0f));
    }
    EXPECT_GT(backOutPeak, 1.05f);
    EXPECT_LT(backInLow, -0.05f);
    EXPECT_GT(elasticOutPeak, 1.1f);
}

}  // namespace
