#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class K>
void SortByTime(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

/// The index of the key at or after `time` (clamped to the ends) and the blend from the key before it.
template <class K>
std::pair<std::size_t, float> Span(const std::vector<K>& keys, float time) {
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const K& key) { return key.time >= time; });
    if (after == keys.begin()) return {0, 1.0f};
    if (after == keys.end()) return {keys.size() - 1, 1.0f};
    const auto index = static_cast<std::size_t>(after - keys.begin());
    const float width = keys[index].time - keys[index - 1].time;
    return {index, width > 0.0f ? (time - keys[index - 1].time) / width : 1.0f};
}

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    mColorKeys = std::move(colorKeys);
    mAlphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    if (!mColorKeys.empty()) {
        const auto [index, t] = Span(mColorKeys, time);
        const Color& to = mColorKeys[index].color;
        const Color& from = index > 0 ? mColorKeys[index - 1].color : to;
        result.r = from.r + (to.r - from.r) * t;
        result.g = from.g + (to.g - from.g) * t;
        result.b = from.b + (to.b - from.b) * t;
    }
    if (!mAlphaKeys.empty()) {
        const auto [index, t] = Span(mAlphaKeys, time);
        const float to = mAlphaKeys[index].alpha;
        const float from = index > 0 ? mAlphaKeys[index - 1].alpha : to;
        result.a = from + (to - from) * t;
    }
    return result;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : mKeys(std::move(keys)) {
    SortByTime(mKeys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0.0f;
    const auto [index, t] = Span(mKeys, time);
    if (index == 0 || t >= 1.0f) return mKeys[index].value;
    const Key& a = mKeys[index - 1];
    const Key& b = mKeys[index];
    const float width = b.time - a.time;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * width * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * width * b.inTangent;
}

}  // namespace engine
