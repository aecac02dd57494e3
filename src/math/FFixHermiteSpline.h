#pragma once

#include <span>

#include "math/FFixHermiteCurve.h"
#include "math/FHermiteSplineFrame.h"

namespace math {

/// The deterministic twin of FHermiteSpline: a chain of fixed-point Hermite segments on a Fix64 time line, the
/// same to the bit on every machine. A curve of no duration, which only read data can hold, makes an evaluation
/// raise DivideByZeroError.
template <IFixSplineInterp T>
class FFixHermiteSpline : public FHermiteSplineFrame<T, FFixHermiteCurve<T>, Fix64> {
public:
    FFixHermiteSpline() : FHermiteSplineFrame<T, FFixHermiteCurve<T>, Fix64>(FFixHermiteCurve<T>()) {}

    static FFixHermiteSpline CreateCatmullRom(std::span<const T> keys, std::span<const Fix64> times,
                                              bool loopTangents) {
        FFixHermiteSpline spline;
        spline.SetCatmullRom(keys, times, loopTangents);
        return spline;
    }
};

}  // namespace math
