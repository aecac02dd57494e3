/*
 * Carries the non-inline operations of a three-component fixed-point vector, from indexing and
 * products to comparison, binary transfer and text. The interpolation, projection, angle and
 * damping functions forward to the vector_ops helpers, while the code here adds what is particular
 * to three dimensions, such as the cross product, ground-plane distance and orthonormal frames.
 * OrthoNormalize builds on Project and normalized, so their treatment of very short vectors
 * decides what degenerate frames become.
 */
#include "math/FixVector3.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FixVectorOps.h"
#include "math/FloatText.h"

namespace math {
namespace {

constexpr int cTextDigits = 1;

// The bound is strict, so an epsilon of zero rejects even equal values.
bool Within(Fix64 a, Fix64 b, Fix64 epsilon) {
    return Fix64::Abs(b - a) < epsilon;
}

}  // namespace

Fix64& FixVector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("FixVector3 index");
    }
}

Fix64 FixVector3::operator[](int index) const {
    return const_cast<FixVector3&>(*this)[index];
}

// Relies on the FAxis values matching the indexes of operator[]; a value cast from outside 0 to 2
// raises std::out_of_range.
int FixVector3::CompareAxis(FAxis axis, const FixVector3& other) const {
    const int index = static_cast<int>(axis);
    return (*this)[index].CompareTo(other[index]);
}

// The default is returned as given for a vector that is too short, so a caller needing a unit
// result must pass a unit default.
FixVector3 FixVector3::NormalizedOrDefault(const FixVector3& defaultValue) const {
    return vector_ops::Normalized(*this, defaultValue, MinNormalizeMagnitude);
}

Fix64 FixVector3::NormalizeAndGetLength() {
    const Fix64 m = magnitude();
    // This test has to precede the division, which would raise DivideByZeroError for a zero
    // length.
    if (m < MinNormalizeMagnitude) {
        *this = zero;
        return Fix64::Zero;
    }
    *this = *this * (Fix64::One / m);
    // The length was saved before the components were overwritten: (3, 0, 4) becomes about (0.6,
    // 0, 0.8) and 5 is returned.
    return m;
}

// The order of the arguments sets the sign: right cross up gives (0, 0, 1), which is forward, and
// swapping them gives back.
FixVector3 FixVector3::Cross(const FixVector3& a, const FixVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Height is ignored, so points directly above each other are at distance zero. Comparing this with
// a squared radius avoids the square root in DistanceXZ.
Fix64 FixVector3::DistanceSqrXZ(const FixVector3& a, const FixVector3& b) {
    const Fix64 dx = a.x - b.x;
    const Fix64 dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (3, 5,
// 0). With Min it yields the corners of a box around both points.
FixVector3 FixVector3::Max(const FixVector3& a, const FixVector3& b) {
    return {Fix64::Max(a.x, b.x), Fix64::Max(a.y, b.y), Fix64::Max(a.z, b.z)};
}

FixVector3 FixVector3::Min(const FixVector3& a, const FixVector3& b) {
    return {Fix64::Min(a.x, b.x), Fix64::Min(a.y, b.y), Fix64::Min(a.z, b.z)};
}

FixVector3 FixVector3::Lerp(const FixVector3& from, const FixVector3& to, Fix64 t) {
    return vector_ops::Lerp(from, to, t);
}

FixVector3 FixVector3::LerpUnclamped(const FixVector3& from, const FixVector3& to, Fix64 t) {
    return vector_ops::LerpUnclamped(from, to, t);
}

FixVector3 FixVector3::ClampMagnitude(const FixVector3& vector, Fix64 maxLength) {
    return vector_ops::ClampMagnitude(vector, maxLength);
}

FixVector3 FixVector3::MoveTowards(const FixVector3& current, const FixVector3& target, Fix64 maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

FixVector3 FixVector3::Project(const FixVector3& vector, const FixVector3& onNormal) {
    return vector_ops::Project(vector, onNormal);
}

FixVector3 FixVector3::ProjectOntoNormalized(const FixVector3& vector, const FixVector3& onNormalNormalized) {
    return vector_ops::ProjectOntoNormalized(vector, onNormalNormalized);
}

FixVector3 FixVector3::Reflect(const FixVector3& inDirection, const FixVector3& inNormal) {
    return vector_ops::Reflect(inDirection, inNormal);
}

// Subtracting the part along the normal leaves the part lying in the plane through the origin.
FixVector3 FixVector3::ProjectOnPlane(const FixVector3& vector, const FixVector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

Fix64 FixVector3::AngleRads(const FixVector3& from, const FixVector3& to) {
    return vector_ops::AngleRadians(from, to);
}

FixVector3 FixVector3::SmoothDamp(const FixVector3& current, const FixVector3& target, FixVector3& currentVelocity,
                                  Fix64 smoothTime, Fix64 maxSpeed, Fix64 deltaTime) {
    return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

void FixVector3::OrthoNormalize(FixVector3& normal, FixVector3& tangent) {
    normal = normal.normalized();
    // Uses the normal already updated above. Normal (0, 2, 0) and tangent (3, 4, 0) become (0, 1,
    // 0) and (1, 0, 0). A tangent parallel to the normal leaves almost nothing, and a remainder
    // below the threshold becomes zero.
    tangent = (tangent - Project(tangent, normal)).normalized();
}

void FixVector3::OrthoNormalize(FixVector3& normal, FixVector3& tangent, FixVector3& binormal) {
    OrthoNormalize(normal, tangent);
    binormal = binormal - Project(binormal, normal);
    // Projects the binormal already reduced by the line above, which limits rounding error. No
    // cross product is taken, so the binormal keeps the side it came in on and the frame keeps its
    // handedness.
    binormal = binormal - Project(binormal, tangent);
    binormal = binormal.normalized();
}

bool FixVector3::EpsilonEqual(const FixVector3& p1, const FixVector3& p2) {
    return CloseToEqual(p1, p2, Fix64::Epsilon);
}

bool FixVector3::EpsilonEqualXZ(const FixVector3& p1, const FixVector3& p2) {
    return Within(p1.x, p2.x, Fix64::Epsilon) && Within(p1.z, p2.z, Fix64::Epsilon);
}

bool FixVector3::CloseToEqual(const FixVector3& p1, const FixVector3& p2, Fix64 epsilon) {
    return Within(p1.x, p2.x, epsilon) && Within(p1.y, p2.y, epsilon) && Within(p1.z, p2.z, epsilon);
}

// The bound is inclusive, unlike CloseToEqual: with epsilon zero, identical vectors match here but
// not there.
bool FixVector3::ApproximatelyEquals(const FixVector3& v, Fix64 epsilon) const {
    return Fix64::Abs(x - v.x) <= epsilon && Fix64::Abs(y - v.y) <= epsilon && Fix64::Abs(z - v.z) <= epsilon;
}

void FixVector3::BinWrite(core::FBinWriter& writer) const {
    writer.Write(*this);
}

// Replaces all three components and must read at the same position in the stream where BinWrite
// wrote.
void FixVector3::BinRead(core::FBinReader& reader) {
    *this = reader.ReadFixVector3();
}

// The conversion to float is for display, so distinct vectors can print alike; don't use this text
// to restore or compare values.
std::string FixVector3::ToString() const {
    return fmt::format("({}, {}, {})", FormatFixed(static_cast<float>(x), cTextDigits),
                       FormatFixed(static_cast<float>(y), cTextDigits),
                       FormatFixed(static_cast<float>(z), cTextDigits));
}

std::string FixVector3::ToString(std::string_view format) const {
    return fmt::format("({}, {}, {})", x.ToString(format), y.ToString(format), z.ToString(format));
}

}  // namespace math
