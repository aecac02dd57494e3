#include "engine/curves/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr int cPeriod = 256;

/// A fixed shuffle of 0..255, repeated once so that lookups never wrap; made from a small linear congruential
/// sequence so that it needs no table in the source.
const std::array<std::uint8_t, 2 * cPeriod>& Permutation() {
    static const auto table = [] {
        std::array<std::uint8_t, 2 * cPeriod> made{};
        for (int i = 0; i < cPeriod; ++i) made[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x2545F491u;
        for (int i = cPeriod - 1; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(made[static_cast<std::size_t>(i)], made[j]);
        }
        for (int i = 0; i < cPeriod; ++i)
            made[static_cast<std::size_t>(i + cPeriod)] = made[static_cast<std::size_t>(i)];
        return made;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// The dot product of the offset with one of eight directions picked by the hash.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7u) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const auto cellX = static_cast<std::size_t>(static_cast<int>(floorX) & (cPeriod - 1));
    const auto cellY = static_cast<std::size_t>(static_cast<int>(floorY) & (cPeriod - 1));
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);
    const std::size_t a = p[cellX] + cellY;
    const std::size_t b = p[cellX + 1] + cellY;
    const float bottom = Lerp(Gradient(p[a], fx, fy), Gradient(p[b], fx - 1.0f, fy), u);
    const float top = Lerp(Gradient(p[a + 1], fx, fy - 1.0f), Gradient(p[b + 1], fx - 1.0f, fy - 1.0f), u);
    // The sum lies within about [-1, 1]; moved to about [0, 1].
    return (Lerp(bottom, top, v) + 1.0f) * 0.5f;
}

}  // namespace engine
