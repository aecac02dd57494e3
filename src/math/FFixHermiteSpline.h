#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/FArgumentError.h"
#include "math/FFixHermiteCurve.h"
#include "math/SplineSegments.h"

namespace math {

/// The deterministic twin of FHermiteSpline: a chain of fixed-point Hermite segments on a Fix64 time line, the
/// same to the bit on every machine. Times outside the keys clamp to the first or last key.
template <class T>
class FFixHermiteSpline {
public:
    FFixHermiteSpline() = default;

    static FFixHermiteSpline CreateCatmullRom(std::span<const T> keys, std::span<const Fix64> times,
                                              bool loopTangents) {
        FFixHermiteSpline spline;
        spline.SetCatmullRom(keys, times, loopTangents);
        return spline;
    }

    int CurveCount() const { return static_cast<int>(mCurves.size()); }
    Fix64 StartTime() const { return mStartTime; }
    Fix64 TotalTime() const { return mTimes.empty() ? Fix64::Zero : mTimes.back(); }
    Fix64 EndTime() const { return StartTime() + TotalTime(); }
    const std::vector<FFixHermiteCurve<T>>& Curves() const { return mCurves; }
    const std::vector<Fix64>& Times() const { return mTimes; }

    /// Tangents per unit of time; outTangents[i] leaves key i, inTangents[i] arrives at key i.
    void Set(std::span<const T> keys, std::span<const Fix64> times, std::span<const T> inTangents,
             std::span<const T> outTangents) {
        Clear();
        if (keys.size() < 2) throw core::FArgumentError("Need at least two keys", "keys");
        if (times.size() != keys.size() || inTangents.size() != keys.size() || outTangents.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const Fix64 dt = times[i + 1] - times[i];
            mCurves.emplace_back(keys[i], keys[i + 1], outTangents[i].MultiplyScalar(dt),
                                 inTangents[i + 1].MultiplyScalar(dt));
        }
        SetTimes(times);
    }

    void SetTCB(std::span<const T> keys, std::span<const Fix64> times, std::span<const Fix64> tensions,
                std::span<const Fix64> continuities, std::span<const Fix64> biases, bool loopTangents) {
        Clear();
        if (times.size() != keys.size() || tensions.size() != keys.size() || continuities.size() != keys.size() ||
            biases.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](FFixHermiteCurve<T>& curve, const Neighbours& n) {
            curve.SetTCB(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous], times[n.start],
                         times[n.end], times[n.next], tensions[n.start], continuities[n.start], biases[n.start],
                         tensions[n.end], continuities[n.end], biases[n.end]);
        });
        SetTimes(times);
    }

    void SetCatmullRom(std::span<const T> keys, std::span<const Fix64> times, bool loopTangents) {
        Clear();
        if (times.size() != keys.size()) throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](FFixHermiteCurve<T>& curve, const Neighbours& n) {
            curve.SetCatmullRom(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous],
                                times[n.start], times[n.end], times[n.next]);
        });
        SetTimes(times);
    }

    /// The curve covering the time and its own parameter there, in [0, 1]. A curve of no duration, which only read
    /// data can hold, raises DivideByZeroError.
    const FFixHermiteCurve<T>& GetCurveAndParam(Fix64 time, Fix64& param) const {
        if (mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        const Fix64 r = time - mStartTime;
        const int i = spline_segments::FindCurve(mTimes, r);
        const Fix64 prev = i == 0 ? Fix64::Zero : mTimes[Index(i - 1)];
        param = Fix64::Clamp01((r - prev) / (mTimes[Index(i)] - prev));
        return mCurves[Index(i)];
    }

    T Evaluate(Fix64 time) const {
        Fix64 u;
        const FFixHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.Evaluate(u);
    }
    /// Per unit of the curve's parameter, not of time.
    T EvaluateTangent(Fix64 time) const {
        Fix64 u;
        const FFixHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.EvaluateTangent(u);
    }
    T EvaluateSecondDerivative(Fix64 time) const {
        Fix64 u;
        const FFixHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.EvaluateSecondDerivative(u);
    }

    /// The count, then per curve its four coefficients and its raw end time, then the raw start time.
    void BinWrite(core::FBinWriter& writer) const {
        writer.Write(static_cast<std::int32_t>(mCurves.size()));
        for (std::size_t i = 0; i < mCurves.size(); ++i) {
            mCurves[i].BinWrite(writer);
            writer.Write(mTimes[i]);
        }
        writer.Write(mStartTime);
    }
    /// Nothing read is checked.
    void BinRead(core::FBinReader& reader) {
        Clear();
        const std::int32_t count = reader.ReadInt();
        for (std::int32_t i = 0; i < count; ++i) {
            FFixHermiteCurve<T> curve;
            curve.BinRead(reader);
            mCurves.push_back(curve);
            mTimes.push_back(reader.ReadFix64());
        }
        mStartTime = reader.ReadFix64();
    }

private:
    static constexpr const char* cLengthsMessage = "Input array lengths must match!";
    using Neighbours = spline_segments::Neighbours;

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    void Clear() {
        mCurves.clear();
        mTimes.clear();
    }

    template <class SetCurve>
    void BuildNeighbourCurves(std::span<const T> keys, std::span<const Fix64> times, bool loopTangents,
                              SetCurve&& setCurve) {
        spline_segments::RequireTwoKeys(std::min(keys.size(), times.size()));
        for (std::size_t j = 0; j + 1 < keys.size(); ++j) {
            FFixHermiteCurve<T> curve;
            setCurve(curve, spline_segments::NeighboursOf(j, keys.size(), loopTangents));
            mCurves.push_back(curve);
        }
    }

    void SetTimes(std::span<const Fix64> times) {
        mStartTime = times[0];
        for (std::size_t i = 0; i + 1 < times.size(); ++i) {
            mTimes.push_back(times[i + 1] - mStartTime);
            const Fix64 before = i == 0 ? Fix64::Zero : mTimes[i - 1];
            if (mTimes.back() <= before) throw core::FArgumentError("Times must be monotonically increasing!", "times");
        }
    }

    std::vector<FFixHermiteCurve<T>> mCurves;
    std::vector<Fix64> mTimes;
    Fix64 mStartTime;
};

}  // namespace math
