#pragma once

#include <span>

#include "math/FHermiteCurve.h"
#include "math/FHermiteSplineFrame.h"

namespace math {

/// A chain of Hermite segments over floats or float vectors, evaluated by time, its arithmetic done by the
/// adapter it was made with.
template <class T>
class FHermiteSpline : public FHermiteSplineFrame<T, FHermiteCurve<T>, float> {
public:
    explicit FHermiteSpline(const ISplineHelper<T>& helper)
        : FHermiteSplineFrame<T, FHermiteCurve<T>, float>(FHermiteCurve<T>(helper)), mHelper(&helper) {}

    static FHermiteSpline CreateCatmullRom(const ISplineHelper<T>& helper, std::span<const T> keys,
                                           std::span<const float> times, bool loopTangents) {
        FHermiteSpline spline(helper);
        spline.SetCatmullRom(keys, times, loopTangents);
        return spline;
    }

    const ISplineHelper<T>& Helper() const { return *mHelper; }

    T GetFirstKey() const { return LastCurveChecked(false).Controls()[0]; }
    /// The last curve at u = 1: its coefficients summed in order.
    T GetLastKey() const {
        T sum = T(0.0f);
        for (const T& c : LastCurveChecked(true).Controls()) sum = mHelper->Add(sum, c);
        return sum;
    }

private:
    const FHermiteCurve<T>& LastCurveChecked(bool last) const {
        if (this->mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        return last ? this->mCurves.back() : this->mCurves.front();
    }

    const ISplineHelper<T>* mHelper;
};

}  // namespace math
