#include "engine/curves/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;

TEST(AnimationCurveTest, HoldsItsEndsAndFollowsItsSlopesBetweenKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 10.0f, 10.0f, 20.0f);
    struct Case {
        float time, expected;
    };
    for (const Case c : {Case{-1, 10}, Case{0, 10}, Case{2.5f, 12.5f}, Case{10, 20}, Case{50, 20}})
        EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f) << c.time;

    // Flat at both keys: a smooth step, halfway at the middle and a little past a quarter at a quarter.
    const AnimationCurve ease({{2.0f, 1.0f, 0, 0}, {0.0f, 0.0f, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

}  // namespace
