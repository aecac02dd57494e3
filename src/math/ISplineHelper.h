#pragma once

#include "math/ChunkStreamsFwd.h"

namespace math {

/// The arithmetic and binary form of one value type of the float splines; the curves and splines do nothing to a
/// value themselves, so every operation and its order is the adapter's.
template <class T>
class ISplineHelper {
public:
    virtual ~ISplineHelper() = default;

    virtual T Add(const T& a, const T& b) const = 0;
    virtual T Subtract(const T& a, const T& b) const = 0;
    /// b scaled by a; the scalar comes first.
    virtual T MultiplyScalar(float a, const T& b) const = 0;
    virtual void BinWrite(core::FBinWriter& writer, const T& a) const = 0;
    virtual T BinRead(core::FBinReader& reader) const = 0;
};

}  // namespace math
