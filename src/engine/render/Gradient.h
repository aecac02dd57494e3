#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/curves/AnimationCurve.h"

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

}  // namespace engine
