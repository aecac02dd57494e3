#pragma once

#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "math/Fix64.h"

namespace math {

struct FixVector3;

/// Where something comes from, seen from a facing.
enum class Cardinal : int { Left = 0, Right = 1, Front = 2, Back = 3 };

/// Small numeric helpers of the presentation, animation and effect code, and the interpolation function of each
/// value type that tweens and interpolators look up.
class FMath {
public:
    static constexpr float cRecip255 = 1.0f / 255.0f;
    static constexpr float cTwoPi = 6.2831855f;
    static constexpr float cPiOver2 = 1.5707964f;
    static constexpr float cThreePiOver2 = 4.712389f;
    static constexpr float cRecipTwoPi = 0.15915494f;
    static constexpr float cDegreesPerRadian = 57.29578f;
    static constexpr float cRadiansPerDegree = 0.017453292f;
    static constexpr float Epsilon = 0.0001f;

    template <class T>
    using LerpFunc = std::function<T(T, T, float)>;

    /// Stores the interpolation function of T, replacing an earlier one.
    template <class T>
    static void AddLerpFunc(LerpFunc<T> func) {
        LerpFuncs()[std::type_index(typeid(T))] = std::move(func);
    }
    /// The function stored for T (empty when an empty one was stored); raises std::out_of_range when nothing was.
    template <class T>
    static LerpFunc<T> GetLerpFunc() {
        return std::any_cast<LerpFunc<T>>(LerpFuncs().at(std::type_index(typeid(T))));
    }

    static float Clamp01(float x) { return x < 0 ? 0.0f : (x > 1 ? 1.0f : x); }
    /// t is clamped into [0, 1].
    static float LerpFloat(float a, float b, float t);
    /// Truncated toward zero.
    static int LerpInt(int a, int b, float t);
    /// Rounded half to even.
    static int LerpIntRound(int a, int b, float t);
    static float UnclampedLerp(float from, float to, float t) { return (to - from) * t + from; }

    // Integer conversions saturate; NaN gives zero.
    static int FloorToInt(float x) { return FloorToInt(static_cast<double>(x)); }
    static int FloorToInt(double x);
    /// Nearest integer, halves to the even one.
    static int RoundToInt(float x) { return RoundToInt(static_cast<double>(x)); }
    static int RoundToInt(double x);

    /// Radians in [0, 2pi]: only values above 2pi are reduced, so 360 degrees gives 2pi.
    static float NormalizedDegreesToRadians(float angleDegrees);
    /// x is not clamped.
    static float smoothstep(float x) { return x * x * (3 - 2 * x); }
    static float smoothstep(float minVal, float maxVal, float x);
    static int ManhattanDistance(int px, int py, int qx, int qy);
    static float LinearMapping(float x, float fromMin, float fromMax, float toMin, float toMax);
    /// Raises DivideByZeroError when fromMax equals fromMin.
    static Fix64 LinearMapping(Fix64 x, Fix64 fromMin, Fix64 fromMax, Fix64 toMin, Fix64 toMax);
    /// Whether a looping normalised time is within delta of target, also just past the wrap.
    static bool IsCloseToLoopedNormalizedTime(Fix64 val, Fix64 target, Fix64 delta);

    // Fixed-point geometry.
    /// The squared distance from the point to the segment; a segment shorter than Fix64::Epsilon counts as its
    /// first end.
    static Fix64 DistanceToLineSegmentSquared(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                              const FixVector3& lineSegmentPoint2, FixVector3& closestPoint);
    static Fix64 DistanceToLineSegmentSquared(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                              const FixVector3& lineSegmentPoint2);
    static Fix64 DistanceToLineSegment(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                       const FixVector3& lineSegmentPoint2, FixVector3& closestPoint);
    static Fix64 DistanceToLineSegment(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                       const FixVector3& lineSegmentPoint2);
    /// The angle from vector1 to vector2 in the x-z plane, in [0, 2 pi).
    static Fix64 AngleBetween2D(const FixVector3& vector1, const FixVector3& vector2);
    /// The side from which something moving along sourceToTarget arrives at a target with that facing.
    static Cardinal IncomingDirection2D(const FixVector3& sourceToTarget, const FixVector3& targetFacing);

private:
    static std::unordered_map<std::type_index, std::any>& LerpFuncs();
};

}  // namespace math
