#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

// The float value types of the engine. Game maths is float; fixed point is the foundation's.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Vector2Int = glm::ivec2;

/// A colour with straight alpha, each channel nominally 0 to 1.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;

    static Color Lerp(const Color& a, const Color& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};

/// A colour of four bytes, as vertex streams and pixels hold it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

/// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool Overlaps(const Rect& o) const { return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax(); }
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

/// An integer rectangle of pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

/// Normalises, giving zero for a zero vector.
template <class V>
V SafeNormalize(const V& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : V(0.0f);
}

/// Rounds half to even, the rule for every rounding without one of its own.
inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

/// Converts a float to an integer type, saturating at its limits; NaN gives zero.
template <class I>
I SaturateCast(float value) {
    static_assert(std::is_integral_v<I>);
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    const double v = static_cast<double>(value);
    if (v <= lo) return std::numeric_limits<I>::min();
    if (v >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}

/// Rounds half to even and saturates.
template <class I>
I RoundToInt(float value) {
    return SaturateCast<I>(RoundHalfEven(value));
}

constexpr float cDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float cRadToDeg = 180.0f / 3.14159265358979323846f;

/// Rotation about z, in degrees, as the 2D scene uses it.
inline Quaternion RotationZ(float degrees) {
    return glm::angleAxis(degrees * cDegToRad, Vector3(0, 0, 1));
}
inline Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    return Quaternion(Vector3(xDegrees, yDegrees, zDegrees) * cDegToRad);
}

}  // namespace engine
