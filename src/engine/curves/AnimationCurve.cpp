/*
 * Evaluates a curve through keys kept sorted by time. The constructor sorts once, and Evaluate
 * depends on that order for its end checks and its binary search.
 */
#include "engine/curves/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : mKeys(std::move(keys)) {
    // Stable, so keys with equal times keep the order they were given in, which decides the value
    // on each side of a jump.
    std::stable_sort(mKeys.begin(), mKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also ends here, not in the search.
    if (!(time > mKeys.front().time)) return mKeys.front().value;
    if (time >= mKeys.back().time) return mKeys.back().value;
    // The end checks guarantee a key on both sides.
    const auto after =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Cubic Hermite basis, with the slopes scaled to the span.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

}  // namespace engine
