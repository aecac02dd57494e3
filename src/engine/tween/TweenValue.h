#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/Math.h"

namespace engine {

/// What kind of value a tween property holds.
enum class TweenValueKind { Float, Int, Vector2, Vector3, Color, Vector4 };

/// A property value on its way between two ends: up to four floats and the kind they stand for. Ints travel as
/// floats and are truncated toward zero when written.
struct TweenValue {
    TweenValueKind kind = TweenValueKind::Float;
    std::array<float, 4> v{};

    static TweenValue Of(float value) { return {TweenValueKind::Float, {value, 0, 0, 0}}; }
    static TweenValue Of(int value) { return {TweenValueKind::Int, {static_cast<float>(value), 0, 0, 0}}; }
    static TweenValue Of(Vector2 value) { return {TweenValueKind::Vector2, {value.x, value.y, 0, 0}}; }
    static TweenValue Of(Vector3 value) { return {TweenValueKind::Vector3, {value.x, value.y, value.z, 0}}; }
    static TweenValue Of(Vector4 value) { return {TweenValueKind::Vector4, {value.x, value.y, value.z, value.w}}; }
    static TweenValue Of(Color value) { return {TweenValueKind::Color, {value.r, value.g, value.b, value.a}}; }
    static TweenValue Zero(TweenValueKind kind) { return {kind, {}}; }

    template <class V>
    V As() const {
        if constexpr (std::is_same_v<V, float>) {
            return v[0];
        } else if constexpr (std::is_same_v<V, int>) {
            return TruncateToInt(v[0]);
        } else if constexpr (std::is_same_v<V, Vector2>) {
            return {v[0], v[1]};
        } else if constexpr (std::is_same_v<V, Vector3>) {
            return {v[0], v[1], v[2]};
        } else if constexpr (std::is_same_v<V, Vector4>) {
            return {v[0], v[1], v[2], v[3]};
        } else {
            static_assert(std::is_same_v<V, Color>, "tween values are float, int, Vector2, Vector3, Vector4 or Color");
            return {v[0], v[1], v[2], v[3]};
        }
    }

    /// a + (b - a) * f per component, without clamping, so that overshooting eases overshoot the value too.
    static TweenValue Lerp(const TweenValue& a, const TweenValue& b, float f) {
        TweenValue out{a.kind, {}};
        for (std::size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
        return out;
    }
    static TweenValue Sum(const TweenValue& a, const TweenValue& b) {
        TweenValue out{a.kind, {}};
        for (std::size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] + b.v[i];
        return out;
    }

    bool operator==(const TweenValue&) const = default;

private:
    // Toward zero and saturating; NaN gives zero.
    static int TruncateToInt(float value) { return SaturateCast<int>(std::trunc(value)); }
};

/// The kind a C++ value type travels as.
template <class V>
constexpr TweenValueKind TweenKindOf() {
    return TweenValue::Of(V{}).kind;
}

}  // namespace engine
