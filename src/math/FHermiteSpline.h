#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FHermiteCurve.h"
#include "math/SplineSegments.h"

namespace math {

/// A chain of Hermite segments on a time line, evaluated by time: curve i runs from key i to key i + 1. Tangents
/// are explicit, or follow from the neighbouring keys (tension, continuity, bias, or Catmull-Rom). Times outside
/// the keys clamp to the first or last key.
template <class T>
class FHermiteSpline {
public:
    explicit FHermiteSpline(const ISplineHelper<T>& helper) : mHelper(&helper) {}

    static FHermiteSpline CreateCatmullRom(const ISplineHelper<T>& helper, std::span<const T> keys,
                                           std::span<const float> times, bool loopTangents) {
        FHermiteSpline spline(helper);
        spline.SetCatmullRom(keys, times, loopTangents);
        return spline;
    }

    int CurveCount() const { return static_cast<int>(mCurves.size()); }
    float StartTime() const { return mStartTime; }
    float TotalTime() const { return mTimes.empty() ? 0.0f : mTimes.back(); }
    float EndTime() const { return StartTime() + TotalTime(); }
    const ISplineHelper<T>& Helper() const { return *mHelper; }
    const std::vector<FHermiteCurve<T>>& Curves() const { return mCurves; }
    /// The end of each curve, measured from the start time.
    const std::vector<float>& Times() const { return mTimes; }

    /// Tangents per unit of time; outTangents[i] leaves key i, inTangents[i] arrives at key i.
    void Set(std::span<const T> keys, std::span<const float> times, std::span<const T> inTangents,
             std::span<const T> outTangents) {
        Clear();
        if (keys.size() < 2) throw core::FArgumentError("Need at least two keys", "keys");
        if (times.size() != keys.size() || inTangents.size() != keys.size() || outTangents.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        const ISplineHelper<T>& h = *mHelper;
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const float dt = times[i + 1] - times[i];
            FHermiteCurve<T> curve(h);
            curve.Set(keys[i], keys[i + 1], h.MultiplyScalar(dt, outTangents[i]),
                      h.MultiplyScalar(dt, inTangents[i + 1]));
            mCurves.push_back(curve);
        }
        SetTimes(times);
    }

    /// One tension, continuity and bias per key. With loopTangents the path is closed, its last key standing for
    /// the first.
    void SetTCB(std::span<const T> keys, std::span<const float> times, std::span<const float> tensions,
                std::span<const float> continuities, std::span<const float> biases, bool loopTangents) {
        Clear();
        if (times.size() != keys.size() || tensions.size() != keys.size() || continuities.size() != keys.size() ||
            biases.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](FHermiteCurve<T>& curve, const Neighbours& n) {
            curve.SetTCB(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous], times[n.start],
                         times[n.end], times[n.next], tensions[n.start], continuities[n.start], biases[n.start],
                         tensions[n.end], continuities[n.end], biases[n.end]);
        });
        SetTimes(times);
    }

    void SetCatmullRom(std::span<const T> keys, std::span<const float> times, bool loopTangents) {
        Clear();
        if (times.size() != keys.size()) throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](FHermiteCurve<T>& curve, const Neighbours& n) {
            curve.SetCatmullRom(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous],
                                times[n.start], times[n.end], times[n.next]);
        });
        SetTimes(times);
    }

    /// The curve covering the time and the curve's own parameter there, in [0, 1]. A time on an inner key ends the
    /// curve before it.
    const FHermiteCurve<T>& GetCurveAndParam(float time, float& param) const {
        if (mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        const float r = time - mStartTime;
        const int i = spline_segments::FindCurve(mTimes, r);
        const float prev = i == 0 ? 0.0f : mTimes[Index(i - 1)];
        param = FMath::Clamp01((r - prev) / (mTimes[Index(i)] - prev));
        return mCurves[Index(i)];
    }

    T Evaluate(float time) const {
        float u = 0.0f;
        const FHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.Evaluate(u);
    }
    /// Per unit of the curve's parameter, not of time.
    T EvaluateTangent(float time) const {
        float u = 0.0f;
        const FHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.EvaluateTangent(u);
    }
    T EvaluateSecondDerivative(float time) const {
        float u = 0.0f;
        const FHermiteCurve<T>& curve = GetCurveAndParam(time, u);
        return curve.EvaluateSecondDerivative(u);
    }

    T GetFirstKey() const { return First().Controls()[0]; }
    /// The last curve at u = 1: its coefficients summed in order.
    T GetLastKey() const {
        if (mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        const ISplineHelper<T>& h = *mHelper;
        T sum = T(0.0f);
        for (const T& c : mCurves.back().Controls()) sum = h.Add(sum, c);
        return sum;
    }

    /// The count, then per curve its four coefficients and its end time, then the start time.
    void BinWrite(core::FBinWriter& writer) const {
        writer.Write(static_cast<std::int32_t>(mCurves.size()));
        for (std::size_t i = 0; i < mCurves.size(); ++i) {
            mCurves[i].BinWrite(writer);
            writer.Write(mTimes[i]);
        }
        writer.Write(mStartTime);
    }
    void BinRead(core::FBinReader& reader) {
        Clear();
        const std::int32_t count = reader.ReadInt();
        for (std::int32_t i = 0; i < count; ++i) {
            FHermiteCurve<T> curve(*mHelper);
            curve.BinRead(reader);
            mCurves.push_back(curve);
            mTimes.push_back(reader.ReadFloat());
        }
        mStartTime = reader.ReadFloat();
    }

private:
    static constexpr const char* cLengthsMessage = "Input array lengths must match!";

    using Neighbours = spline_segments::Neighbours;

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    void Clear() {
        mCurves.clear();
        mTimes.clear();
    }

    const FHermiteCurve<T>& First() const {
        if (mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        return mCurves.front();
    }

    template <class SetCurve>
    void BuildNeighbourCurves(std::span<const T> keys, std::span<const float> times, bool loopTangents,
                              SetCurve&& setCurve) {
        spline_segments::RequireTwoKeys(std::min(keys.size(), times.size()));
        for (std::size_t j = 0; j + 1 < keys.size(); ++j) {
            FHermiteCurve<T> curve(*mHelper);
            setCurve(curve, spline_segments::NeighboursOf(j, keys.size(), loopTangents));
            mCurves.push_back(curve);
        }
    }

    void SetTimes(std::span<const float> times) {
        mStartTime = times[0];
        for (std::size_t i = 0; i + 1 < times.size(); ++i) {
            mTimes.push_back(times[i + 1] - mStartTime);
            const float before = i == 0 ? 0.0f : mTimes[i - 1];
            if (!(mTimes.back() > before))
                throw core::FArgumentError("Times must be monotonically increasing!", "times");
        }
    }

    std::vector<FHermiteCurve<T>> mCurves;
    std::vector<float> mTimes;
    float mStartTime = 0.0f;
    const ISplineHelper<T>* mHelper;
};

}  // namespace math
