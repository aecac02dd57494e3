#pragma once

#include <array>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/Fix64.h"
#include "math/IFixSplineInterp.h"

namespace math {

/// The deterministic twin of FHermiteCurve: one cubic Hermite segment over a fixed-point value type that does its
/// own arithmetic (Add, Subtract, MultiplyScalar by a Fix64) and binary form (BinWrite, BinRead), such as Fix64,
/// FixVector3 or FixQuaternion. Every step is a Fix64 operation in the order written.
template <IFixSplineInterp T>
class FFixHermiteCurve {
public:
    static constexpr Fix64 Six = Fix64::FromRaw(6 * Fix64::ONE);
    static constexpr Fix64 Three = Fix64::Three;

    /// Zero coefficients.
    FFixHermiteCurve() = default;
    FFixHermiteCurve(const T& startKey, const T& endKey, const T& startTan, const T& endTan) {
        Set(startKey, endKey, startTan, endTan);
    }

    static FFixHermiteCurve MakeTCB(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey,
                                    Fix64 previousT, Fix64 startT, Fix64 endT, Fix64 nextT, Fix64 startTension,
                                    Fix64 startContinuity, Fix64 startBias, Fix64 endTension, Fix64 endContinuity,
                                    Fix64 endBias) {
        FFixHermiteCurve curve;
        curve.SetTCB(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT, startTension,
                     startContinuity, startBias, endTension, endContinuity, endBias);
        return curve;
    }
    static FFixHermiteCurve MakeCatmullRom(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey,
                                           Fix64 previousT, Fix64 startT, Fix64 endT, Fix64 nextT) {
        FFixHermiteCurve curve;
        curve.SetCatmullRom(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT);
        return curve;
    }

    const std::array<T, 4>& Controls() const { return mControls; }

    /// A tangent per unit of time, made per unit of u over a curve lasting dt.
    T ScaleTangent(Fix64 dt, const T& tangent) const { return tangent.MultiplyScalar(dt); }

    /// Tangents are per unit of u.
    void Set(const T& startKey, const T& endKey, const T& startTan, const T& endTan) {
        const T d = endKey.Subtract(startKey);
        mControls[0] = startKey;
        mControls[1] = startTan;
        mControls[2] = d.MultiplyScalar(Three).Subtract(startTan.MultiplyScalar(Fix64::Two)).Subtract(endTan);
        mControls[3] = d.MultiplyScalar(-Fix64::Two).Add(startTan).Add(endTan);
    }

    void SetTCB(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey, Fix64 previousT,
                Fix64 startT, Fix64 endT, Fix64 nextT, Fix64 startTension, Fix64 startContinuity, Fix64 startBias,
                Fix64 endTension, Fix64 endContinuity, Fix64 endBias) {
        const Fix64 one = Fix64::One, half = Fix64::Half;
        const T d = endKey.Subtract(startKey);
        const T dPrev = startKey.Subtract(previousKey);
        const T dNext = nextKey.Subtract(endKey);
        const Fix64 span = endT - startT;

        const Fix64 kD = half * (one - startTension) * (one - startContinuity) * (one - startBias);
        const Fix64 kPrev = half * (one - startTension) * (one + startContinuity) * (one + startBias);
        const T raw = d.MultiplyScalar(kD).Add(dPrev.MultiplyScalar(kPrev));
        const T startTan = raw.MultiplyScalar(TimeScale(span, endT - previousT));

        const Fix64 kNext = half * (one - endTension) * (one + endContinuity) * (one - endBias);
        const Fix64 kDEnd = half * (one - endTension) * (one - endContinuity) * (one + endBias);
        const T rawEnd = dNext.MultiplyScalar(kNext).Add(d.MultiplyScalar(kDEnd));
        const T endTan = rawEnd.MultiplyScalar(TimeScale(span, nextT - startT));

        Set(startKey, endKey, startTan, endTan);
    }

    void SetCatmullRom(const T& previousKey, const T& startKey, const T& endKey, const T& nextKey, Fix64 previousT,
                       Fix64 startT, Fix64 endT, Fix64 nextT) {
        const Fix64 zero = Fix64::Zero;
        SetTCB(previousKey, startKey, endKey, nextKey, previousT, startT, endT, nextT, zero, zero, zero, zero, zero,
               zero);
    }

    /// ((c3 t + c2) t + c1) t + c0; t is not clamped.
    T Evaluate(Fix64 t) const {
        const auto& c = mControls;
        return c[0].Add(c[1].Add(c[2].Add(c[3].MultiplyScalar(t)).MultiplyScalar(t)).MultiplyScalar(t));
    }
    /// dp/du.
    T EvaluateTangent(Fix64 t) const {
        const auto& c = mControls;
        return c[1].Add(c[2].MultiplyScalar(Fix64::Two).Add(c[3].MultiplyScalar(Three * t)).MultiplyScalar(t));
    }
    T EvaluateSecondDerivative(Fix64 t) const {
        return mControls[2].MultiplyScalar(Fix64::Two).Add(mControls[3].MultiplyScalar(Six * t));
    }

    void BinWrite(core::FBinWriter& writer) const {
        for (const T& c : mControls) c.BinWrite(writer);
    }
    void BinRead(core::FBinReader& reader) {
        for (T& c : mControls) c.BinRead(reader);
    }

private:
    /// The neighbouring segments' durations scale the tangent, unless they are too short to divide by.
    static Fix64 TimeScale(Fix64 span, Fix64 neighbourSpan) {
        return neighbourSpan > Fix64::Epsilon ? (Fix64::Two * span) / neighbourSpan : Fix64::One;
    }

    std::array<T, 4> mControls{};
};

}  // namespace math
