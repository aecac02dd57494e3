#pragma once

#include <vector>

namespace engine {

/// A value over time, drawn through keys: each key has a time, a value and the slopes into and out of it, and
/// the curve between two keys is the cubic that meets both with those slopes. Before the first key it holds the
/// first value, after the last the last; a curve without keys is 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);
    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return mKeys; }

private:
    std::vector<Key> mKeys;
};

}  // namespace engine
