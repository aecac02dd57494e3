#pragma once

#include <concepts>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/Fix64.h"

namespace math {

/// What a fixed-point value must offer to be carried by the fixed-point splines and interpolators: its own sum,
/// difference and product with a Fix64, and its own binary form. Fix64, FixVector3 and FixQuaternion are such
/// values.
template <class T>
concept IFixSplineInterp = std::default_initializable<T> &&
    requires(const T& a, const T& b, T& target, Fix64 s, core::FBinWriter& writer, core::FBinReader& reader) {
    { a.Add(b) } -> std::convertible_to<T>;
    { a.Subtract(b) } -> std::convertible_to<T>;
    { a.MultiplyScalar(s) } -> std::convertible_to<T>;
    a.BinWrite(writer);
    target.BinRead(reader);
};

}  // namespace math
