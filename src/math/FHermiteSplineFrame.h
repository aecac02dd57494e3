#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FMath.h"
#include "math/Fix64.h"

namespace math {

/// What the float and fixed-point Hermite splines share: curve i runs from key i to key i + 1 on a time line that
/// starts at the first key, tangents are explicit or follow from the neighbouring keys, and a time outside the
/// keys clamps to the first or last key. Curve is FHermiteCurve<T> with float times or FFixHermiteCurve<T> with
/// Fix64 times; every new curve is a copy of the blank one the spline was made with.
template <class T, class Curve, class Time>
class FHermiteSplineFrame {
public:
    int CurveCount() const { return static_cast<int>(mCurves.size()); }
    Time StartTime() const { return mStartTime; }
    Time TotalTime() const { return mTimes.empty() ? Time{} : mTimes.back(); }
    Time EndTime() const { return StartTime() + TotalTime(); }
    const std::vector<Curve>& Curves() const { return mCurves; }
    /// The end of each curve, measured from the start time.
    const std::vector<Time>& Times() const { return mTimes; }

    /// Tangents per unit of time; outTangents[i] leaves key i, inTangents[i] arrives at key i.
    void Set(std::span<const T> keys, std::span<const Time> times, std::span<const T> inTangents,
             std::span<const T> outTangents) {
        Clear();
        if (keys.size() < 2) throw core::FArgumentError("Need at least two keys", "keys");
        if (times.size() != keys.size() || inTangents.size() != keys.size() || outTangents.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const Time dt = times[i + 1] - times[i];
            Curve curve = mBlank;
            curve.Set(keys[i], keys[i + 1], curve.ScaleTangent(dt, outTangents[i]),
                      curve.ScaleTangent(dt, inTangents[i + 1]));
            mCurves.push_back(curve);
        }
        SetTimes(times);
    }

    /// One tension, continuity and bias per key. With loopTangents the path is closed, its last key standing for
    /// the first.
    void SetTCB(std::span<const T> keys, std::span<const Time> times, std::span<const Time> tensions,
                std::span<const Time> continuities, std::span<const Time> biases, bool loopTangents) {
        Clear();
        if (times.size() != keys.size() || tensions.size() != keys.size() || continuities.size() != keys.size() ||
            biases.size() != keys.size())
            throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](Curve& curve, const Neighbours& n) {
            curve.SetTCB(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous], times[n.start],
                         times[n.end], times[n.next], tensions[n.start], continuities[n.start], biases[n.start],
                         tensions[n.end], continuities[n.end], biases[n.end]);
        });
        SetTimes(times);
    }

    void SetCatmullRom(std::span<const T> keys, std::span<const Time> times, bool loopTangents) {
        Clear();
        if (times.size() != keys.size()) throw core::FArgumentError(cLengthsMessage, "keys");
        BuildNeighbourCurves(keys, times, loopTangents, [&](Curve& curve, const Neighbours& n) {
            curve.SetCatmullRom(keys[n.previous], keys[n.start], keys[n.end], keys[n.next], times[n.previous],
                                times[n.start], times[n.end], times[n.next]);
        });
        SetTimes(times);
    }

    /// The curve covering the time and the curve's own parameter there, in [0, 1]. A time on an inner key ends the
    /// curve before it.
    const Curve& GetCurveAndParam(Time time, Time& param) const {
        if (mCurves.empty()) throw std::out_of_range("The spline has no curves.");
        const Time r = time - mStartTime;
        const std::size_t i = FindCurve(r);
        const Time prev = i == 0 ? Time{} : mTimes[i - 1];
        param = ClampUnit((r - prev) / (mTimes[i] - prev));
        return mCurves[i];
    }

    T Evaluate(Time time) const {
        Time u{};
        const Curve& curve = GetCurveAndParam(time, u);
        return curve.Evaluate(u);
    }
    /// Per unit of the curve's parameter, not of time.
    T EvaluateTangent(Time time) const {
        Time u{};
        const Curve& curve = GetCurveAndParam(time, u);
        return curve.EvaluateTangent(u);
    }
    T EvaluateSecondDerivative(Time time) const {
        Time u{};
        const Curve& curve = GetCurveAndParam(time, u);
        return curve.EvaluateSecondDerivative(u);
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
    /// Nothing read is checked.
    void BinRead(core::FBinReader& reader) {
        Clear();
        const std::int32_t count = reader.ReadInt();
        for (std::int32_t i = 0; i < count; ++i) {
            Curve curve = mBlank;
            curve.BinRead(reader);
            mCurves.push_back(curve);
            mTimes.push_back(ReadTime(reader));
        }
        mStartTime = ReadTime(reader);
    }

protected:
    explicit FHermiteSplineFrame(Curve blank) : mBlank(std::move(blank)) {}

    std::vector<Curve> mCurves;

private:
    static constexpr const char* cLengthsMessage = "Input array lengths must match!";

    /// The keys of one curve: its two ends and their neighbours.
    struct Neighbours {
        std::size_t previous, start, end, next;
    };

    static float ClampUnit(float u) { return FMath::Clamp01(u); }
    static Fix64 ClampUnit(Fix64 u) { return Fix64::Clamp01(u); }
    static Time ReadTime(core::FBinReader& reader) {
        if constexpr (std::is_same_v<Time, float>) {
            return reader.ReadFloat();
        } else {
            return reader.ReadFix64();
        }
    }

    void Clear() {
        mCurves.clear();
        mTimes.clear();
    }

    /// Curve j of n keys. The end keys are their own neighbours unless the path loops, when the last key stands
    /// for the first: key n - 2 precedes key 0 and key 1 follows key n - 1, each with its own stored time.
    static Neighbours NeighboursOf(std::size_t j, std::size_t n, bool loopTangents) {
        Neighbours nb{j == 0 ? 0 : j - 1, j, j + 1, j + 2 < n ? j + 2 : n - 1};
        if (n >= 3 && loopTangents) {
            if (j == 0) nb.previous = n - 2;
            if (j == n - 2) nb.next = 1;
        }
        return nb;
    }

    template <class SetCurve>
    void BuildNeighbourCurves(std::span<const T> keys, std::span<const Time> times, bool loopTangents,
                              SetCurve&& setCurve) {
        if (std::min(keys.size(), times.size()) < 2) throw std::out_of_range("A spline needs at least two keys.");
        for (std::size_t j = 0; j + 1 < keys.size(); ++j) {
            Curve curve = mBlank;
            setCurve(curve, NeighboursOf(j, keys.size(), loopTangents));
            mCurves.push_back(curve);
        }
    }

    /// Every curve is built before the times are checked.
    void SetTimes(std::span<const Time> times) {
        mStartTime = times[0];
        for (std::size_t i = 0; i + 1 < times.size(); ++i) {
            mTimes.push_back(times[i + 1] - mStartTime);
            const Time before = i == 0 ? Time{} : mTimes[i - 1];
            if (!(mTimes.back() > before))
                throw core::FArgumentError("Times must be monotonically increasing!", "times");
        }
    }

    /// The first curve whose end time is not before r, by binary search; the last curve when r is past them all.
    std::size_t FindCurve(Time r) const {
        int lo = 0;
        int hi = static_cast<int>(mTimes.size()) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const auto m = static_cast<std::size_t>(mid);
            if (r <= mTimes[m]) {
                if (mid == 0 || r > mTimes[m - 1]) return m;
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return mTimes.size() - 1;
    }

    Curve mBlank;
    std::vector<Time> mTimes;
    Time mStartTime{};
};

}  // namespace math
