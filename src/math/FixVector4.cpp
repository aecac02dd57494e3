/*
 * Carries the non-inline operations of a four-component fixed-point vector. Normalising, angles,
 * clamping and interpolation forward to the vector_ops helpers shared with the smaller vectors,
 * and w takes part like any other component. Indexing, per-component extremes and text are written
 * out here.
 */
#include "math/FixVector4.h"

#include <fmt/format.h>

#include <stdexcept>

#include "math/FixVectorOps.h"
#include "math/FloatText.h"

namespace math {
namespace {

constexpr int cTextDigits = 1;

}  // namespace

Fix64& FixVector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        // Negative indexes land here too, as do those above 3.
        default: throw std::out_of_range("");
    }
}

Fix64 FixVector4::operator[](int index) const {
    // Casting away const reuses the switch above; nothing is written and the caller gets a copy.
    return const_cast<FixVector4&>(*this)[index];
}

FixVector4 FixVector4::normalized() const {
    // The second argument is the fallback for vectors shorter than the third.
    return vector_ops::Normalized(*this, zero, MinNormalizeMagnitude);
}

// Each component is chosen separately, so the result can mix both inputs: (1, 5, 0, 0) and (3, 2,
// 0, 0) give (1, 2, 0, 0).
FixVector4 FixVector4::Min(const FixVector4& a, const FixVector4& b) {
    return {Fix64::Min(a.x, b.x), Fix64::Min(a.y, b.y), Fix64::Min(a.z, b.z), Fix64::Min(a.w, b.w)};
}

FixVector4 FixVector4::Max(const FixVector4& a, const FixVector4& b) {
    return {Fix64::Max(a.x, b.x), Fix64::Max(a.y, b.y), Fix64::Max(a.z, b.z), Fix64::Max(a.w, b.w)};
}

Fix64 FixVector4::AngleRadians(const FixVector4& from, const FixVector4& to) {
    return vector_ops::AngleRadians(from, to);
}

FixVector4 FixVector4::ClampMagnitude(const FixVector4& vector, Fix64 maxLength) {
    return vector_ops::ClampMagnitude(vector, maxLength);
}

FixVector4 FixVector4::LerpUnclamped(const FixVector4& from, const FixVector4& to, Fix64 t) {
    return vector_ops::LerpUnclamped(from, to, t);
}

FixVector4 FixVector4::Lerp(const FixVector4& from, const FixVector4& to, Fix64 t) {
    return vector_ops::Lerp(from, to, t);
}

FixVector4 FixVector4::MoveTowards(const FixVector4& current, const FixVector4& target, Fix64 maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

// Rounds through float to one fraction digit, so it suits display; the overload below formats the
// Fix64 values directly.
std::string FixVector4::ToString() const {
    return fmt::format("({}, {}, {}, {})", FormatFixed(static_cast<float>(x), cTextDigits),
                       FormatFixed(static_cast<float>(y), cTextDigits), FormatFixed(static_cast<float>(z), cTextDigits),
                       FormatFixed(static_cast<float>(w), cTextDigits));
}

std::string FixVector4::ToString(std::string_view format) const {
    return fmt::format("({}, {}, {}, {})", x.ToString(format), y.ToString(format), z.ToString(format),
                       w.ToString(format));
}

}  // namespace math
