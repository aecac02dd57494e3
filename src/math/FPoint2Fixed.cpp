#include "math/FPoint2.h"
#include "math/FixVector2.h"
#include "math/FixVector3.h"

// The grid point's conversions to and from the fixed-point vectors; the grid lies in the x-z plane.
namespace math {

FPoint2::FPoint2(const FixVector2& p) : x(Fix64::FloorToInt(p.x)), y(Fix64::FloorToInt(p.y)) {}

FPoint2::FPoint2(const FixVector3& p) : x(Fix64::FloorToInt(p.x)), y(Fix64::FloorToInt(p.z)) {}

FixVector3 FPoint2::ToFixVector3() const {
    return {Fix64(x), Fix64::Zero, Fix64(y)};
}

FixVector3 FPoint2::ToFixVector3(Fix64 offset) const {
    return {Fix64(x) + offset, Fix64::Zero, Fix64(y) + offset};
}

}  // namespace math
