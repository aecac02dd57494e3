/*
 * Interpolates, rounds, remaps and wraps numbers, and owns the table in which AddLerpFunc and
 * GetLerpFunc find an interpolation by value type. Conversions from double to int end in
 * SaturateToInt, and both integer lerps start from IntLerpValue, differing in how they drop the
 * fraction. Apart from that table, the functions keep no state between calls.
 */
#include "math/FMath.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace math {
namespace {

// Casting NaN or an out-of-range double to int is undefined, so those cases are settled before the
// cast.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

// Halfway from 1 to 2 this gives 1.5, which LerpInt cuts to 1 and LerpIntRound takes to 2.
float IntLerpValue(int a, int b, float t) {
    const int span = static_cast<int>(static_cast<unsigned>(b) - static_cast<unsigned>(a));
    return FMath::Clamp01(t) * static_cast<float>(span) + static_cast<float>(a);
}

}  // namespace

std::unordered_map<std::type_index, std::any>& FMath::LerpFuncs() {
    static std::unordered_map<std::type_index, std::any> funcs = [] {
        std::unordered_map<std::type_index, std::any> initial;
        // The any must hold exactly a LerpFunc<T>: with a bare function pointer inside, the
        // any_cast in GetLerpFunc would throw.
        initial[std::type_index(typeid(float))] = LerpFunc<float>(&FMath::LerpFloat);
        initial[std::type_index(typeid(int))] = LerpFunc<int>(&FMath::LerpInt);
        return initial;
    }();
    return funcs;
}

float FMath::LerpFloat(float a, float b, float t) {
    const float c = t < 0 ? 0.0f : std::min(t, 1.0f);
    return (b - a) * c + a;
}

int FMath::LerpInt(int a, int b, float t) {
    return SaturateToInt(static_cast<double>(IntLerpValue(a, b, t)));
}

int FMath::LerpIntRound(int a, int b, float t) {
    return RoundToInt(IntLerpValue(a, b, t));
}

int FMath::FloorToInt(double x) {
    return SaturateToInt(std::floor(x));
}

int FMath::RoundToInt(double x) {
    // nearbyint in the default rounding mode takes halves to the even neighbour.
    return SaturateToInt(std::nearbyint(x));
}

float FMath::NormalizedDegreesToRadians(float angleDegrees) {
    float a = angleDegrees * cRadiansPerDegree;
    if (!std::isfinite(a)) return 0.0f;
    // Far from zero a float step exceeds 2pi and subtraction would never end.
    constexpr float cStepwiseLimit = 1.0e5f;
    // fmod keeps the sign, so a negative angle still needs the second loop below: -90 degrees ends
    // at 3pi/2.
    if (std::fabs(a) > cStepwiseLimit) a = std::fmod(a, cTwoPi);
    while (a > cTwoPi) a -= cTwoPi;
    while (a < 0) a += cTwoPi;
    return a;
}

// For the range 0 to 10, an x of 2.5 gives t = 0.25 and a result of 0.15625.
float FMath::smoothstep(float minVal, float maxVal, float x) {
    float t = (x - minVal) / (maxVal - minVal);
    t = t < 0 ? 0.0f : std::min(t, 1.0f);
    return t * t * (3 - 2 * t);
}

int FMath::ManhattanDistance(int px, int py, int qx, int qy) {
    const long long sum = std::llabs(static_cast<long long>(px) - qx) + std::llabs(static_cast<long long>(py) - qy);
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

float FMath::LinearMapping(float x, float fromMin, float fromMax, float toMin, float toMax) {
    return (x - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
}

Fix64 FMath::LinearMapping(Fix64 x, Fix64 fromMin, Fix64 fromMax, Fix64 toMin, Fix64 toMax) {
    return toMin + ((x - fromMin) * (toMax - toMin)) / (fromMax - fromMin);
}

// The second test moves val one loop on: with val 0.02, target 0.98 and delta 0.05, the plain
// difference is 0.96, but 1.02 is only 0.04 away.
bool FMath::IsCloseToLoopedNormalizedTime(Fix64 val, Fix64 target, Fix64 delta) {
    return Fix64::Abs(val - target) < delta || Fix64::Abs((val + Fix64::One) - target) < delta;
}

}  // namespace math
