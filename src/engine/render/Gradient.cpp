/*
 * Holds the key sorting and the lookup behind a gradient. Keys are sorted once when they are set,
 * and evaluation relies on that order to find the two keys around a time, separately for colour
 * and for alpha.
 */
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
    // The first key at or after the time. With keys at 0.2 and 0.6, time 0.3 gives index 1 and a
    // blend of 0.1 / 0.4 = 0.25. A time at or before the first key gives index 0, and one past the
    // last gives the last key, both with blend 1.
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const K& key) { return key.time >= time; });
    if (after == keys.begin()) return {0, 1.0f};
    if (after == keys.end()) return {keys.size() - 1, 1.0f};
    const auto index = static_cast<std::size_t>(after - keys.begin());
    const float width = keys[index].time - keys[index - 1].time;
    return {index, width > 0.0f ? (time - keys[index - 1].time) / width : 1.0f};
}

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    // The sort is stable, so keys sharing a time keep the order given, which makes a hard step: at
    // that time the first of them is read, just after it the last.
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    mColorKeys = std::move(colorKeys);
    mAlphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    // Span's index is valid only for a list with keys, so an empty list has to be skipped; its
    // channels stay those of white.
    if (!mColorKeys.empty()) {
        const auto [index, t] = Span(mColorKeys, time);
        const Color& to = mColorKeys[index].color;
        // Index 0 has no key before it, so both ends are the same key and the blend changes
        // nothing.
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

}  // namespace engine
