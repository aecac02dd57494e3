/*
 * Turns keys and tangents into the coefficients of a cubic and evaluates that cubic and its
 * derivatives. The Catmull-Rom setup is the TCB setup with zero parameters, and TCB in turn
 * derives two tangents and ends in Set, the one place where coefficients are computed from keys.
 * Evaluation and serialization work from the coefficients alone, and each operation on a value
 * goes through the adapter.
 */
#pragma once

#include <array>

#include "math/FMath.h"
#include "math/ISplineHelper.h"

namespace math {

/// One cubic Hermite segment p(u) = c0 + c1 u + c2 u^2 + c3 u^3, u from 0 at its start key to 1 at its end key. It
/// keeps the four coefficients, not the keys, and does all its arithmetic through its adapter.
template <class T>
class FHermiteCurve {
public:
    // The adapter is kept by pointer and not owned: it must outlive the curve and its copies,
    // which share it. Until a Set call or a read, the curve evaluates from zero coefficients.
    explicit FHermiteCurve(const ISplineHelper<T>& helper) : mHelper(&helper) { mControls.fill(T(0.0f)); }

    static FHermiteCurve MakeTCB(const ISplineHelper<T>& helper, const T& previousKey, const T& startKey,
                                 const T& endKey, const T& nextKey, float previousT, float startT, float endT,
                                 float nextT, float startTension, float startContinuity, float startBias,
                                 float endTension, float endContinuity, float endBias) {
        FHermiteCurve curve(helper);
        curve.SetTCB(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT, startTension,
                     startContinuity, startBias, endTension, endContinuity, endBias);
        return curve;
    }
    static FHermiteCurve MakeCatmullRom(const ISplineHelper<T>& helper, const T& previousKey, const T& startKey,
                                        const T& endKey, const T& nextKey, float previousT, float startT, float endT,
                                        float nextT) {
        FHermiteCurve curve(helper);
        curve.SetCatmullRom(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT);
        return curve;
    }

    const std::array<T, 4>& Controls() const { return mControls; }
    const ISplineHelper<T>& Helper() const { return *mHelper; }

    /// A tangent per unit of time, made per unit of u over a curve lasting dt.
    T ScaleTangent(float dt, const T& tangent) const { return mHelper->MultiplyScalar(dt, tangent); }

    /// Tangents are per unit of u.
    void Set(const T& startKey, const T& endKey, const T& startTan, const T& endTan) {
        const ISplineHelper<T>& h = *mHelper;
        const T d = h.Subtract(endKey, startKey);
        mControls[0] = startKey;
        mControls[1] = startTan;
        // These two coefficients make the cubic reach endKey with slope endTan at u = 1. From 0 to
        // 1 with zero tangents they are 3 and -2, so p(1) = 3 - 2 = 1 and p(0.5) = 0.75 - 0.25 =
        // 0.5.
        mControls[2] = h.Subtract(h.Subtract(h.MultiplyScalar(3.0f, d), h.MultiplyScalar(2.0f, startTan)), endTan);
        mControls[3] = h.Add(h.Add(h.MultiplyScalar(-2.0f, d), startTan), endTan);
    }

    /// Kochanek-Bartels tangents from the neighbouring keys, scaled to the neighbouring segments' durations.
    void SetTCB(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey, float previousT,
                float startT, float endT, float nextT, float startTension, float startContinuity, float startBias,
                float endTension, float endContinuity, float endBias) {
        const ISplineHelper<T>& h = *mHelper;
        const T d = h.Subtract(endKey, startKey);
        const T dPrev = h.Subtract(startKey, previousKey);
        const T dNext = h.Subtract(nextKey, endKey);

        // Tension 1 makes this factor, and so the start tangent, zero. With all parameters zero
        // the tangent is the mean of the two key differences: keys 0, 1, 3 give 0.5 * 2 + 0.5 * 1
        // = 1.5.
        const float k = (1.0f - startTension) * 0.5f;
        const T raw = h.Add(h.MultiplyScalar(k * (1.0f - startContinuity) * (1.0f - startBias), d),
                            h.MultiplyScalar(k * (1.0f + startContinuity) * (1.0f + startBias), dPrev));
        const float kEnd = (1.0f - endTension) * 0.5f;
        // Continuity and bias carry the opposite signs from the start tangent's, because here the
        // outer segment follows the key instead of preceding it.
        const T rawEnd = h.Add(h.MultiplyScalar(kEnd * (1.0f + endContinuity) * (1.0f - endBias), dNext),
                               h.MultiplyScalar(kEnd * (1.0f - endContinuity) * (1.0f + endBias), d));

        // The doubled duration makes evenly spaced keys scale by 1. Times 0, 3, 4 for the
        // previous, start and end keys give 2 / 4 = 0.5, which keeps the long segment before from
        // making the tangent too steep for the short one.
        const float span = (endT - startT) * 2.0f;
        // When the two segments together last no longer than Epsilon, the tangent stays unscaled,
        // which avoids dividing by zero.
        const float startScale = endT - previousT > FMath::Epsilon ? span / (endT - previousT) : 1.0f;
        const float endScale = nextT - startT > FMath::Epsilon ? span / (nextT - startT) : 1.0f;
        Set(startKey, endKey, h.MultiplyScalar(startScale, raw), h.MultiplyScalar(endScale, rawEnd));
    }

    void SetCatmullRom(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey, float previousT,
                       float startT, float endT, float nextT) {
        SetTCB(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT, 0, 0, 0, 0, 0, 0);
    }

    /// u is not clamped.
    T Evaluate(float t) const {
        const ISplineHelper<T>& h = *mHelper;
        const auto& c = mControls;
        // Nested form of the cubic, which needs three multiplications by t and no powers.
        return h.Add(c[0],
                     h.MultiplyScalar(t, h.Add(c[1], h.MultiplyScalar(t, h.Add(c[2], h.MultiplyScalar(t, c[3]))))));
    }
    /// dp/du.
    T EvaluateTangent(float t) const {
        const ISplineHelper<T>& h = *mHelper;
        const auto& c = mControls;
        return h.Add(c[1], h.MultiplyScalar(t, h.Add(h.MultiplyScalar(2.0f, c[2]), h.MultiplyScalar(3.0f * t, c[3]))));
    }
    // Taken with respect to u, not time. With c2 = 3 and c3 = -2 it runs from 6 at the start to -6
    // at the end.
    T EvaluateSecondDerivative(float t) const {
        const ISplineHelper<T>& h = *mHelper;
        return h.Add(h.MultiplyScalar(2.0f, mControls[2]), h.MultiplyScalar(6.0f * t, mControls[3]));
    }

    // Writes c0 to c3 in order and nothing about the adapter, so the reading curve must be
    // constructed with one that uses the same binary form.
    void BinWrite(core::FBinWriter& writer) const {
        for (const T& c : mControls) mHelper->BinWrite(writer, c);
    }
    void BinRead(core::FBinReader& reader) {
        for (T& c : mControls) c = mHelper->BinRead(reader);
    }

private:
    std::array<T, 4> mControls;
    const ISplineHelper<T>* mHelper;
};

}  // namespace math
