#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

/// A colour that changes over 0..1: colour keys and alpha keys, each blended straight between its neighbours and
/// held past the first and last. Trails and lines colour themselves by age or by length with one.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    /// Replaces the keys; each list is sorted by time. No keys read white and opaque.
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& ColorKeys() const { return mColorKeys; }
    const std::vector<AlphaKey>& AlphaKeys() const { return mAlphaKeys; }
    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> mColorKeys;
    std::vector<AlphaKey> mAlphaKeys;
};

/// A number that changes over time, through keys with tangents (cubic Hermite between keys, held past the
/// ends): widths over age, intensities, and the like.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Key>& Keys() const { return mKeys; }
    /// No keys read 0.
    float Evaluate(float time) const;

private:
    std::vector<Key> mKeys;
};

}  // namespace engine
