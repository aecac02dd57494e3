/*
 * Samples a smooth curve once, at construction, and stores the running length at each sample. At
 * turns a fraction of the whole length back into a segment and a parameter on it, so equal steps
 * of the fraction cover nearly equal distances. Nothing changes the points afterwards, which keeps
 * the length table valid.
 */
#include "engine/tween/SplinePath.h"

#include <algorithm>

namespace engine {

SplinePath::SplinePath(std::vector<Vector3> points) : mPoints(std::move(points)) {
    MeasureLength();
}

// Needs at least two points. u = 0 gives p1 and u = 1 gives p2, so the curve passes through every
// point.
Vector3 SplinePath::OnSegment(std::size_t segment, float u) const {
    const std::size_t last = mPoints.size() - 1;
    const Vector3 p1 = mPoints[segment];
    const Vector3 p2 = mPoints[segment + 1];
    // Beyond either end the curve is continued by mirroring the neighbour, so it leaves and arrives straight.
    const Vector3 p0 = segment > 0 ? mPoints[segment - 1] : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 <= last ? mPoints[segment + 2] : p2 + (p2 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void SplinePath::MeasureLength() {
    mCumulative.clear();
    if (mPoints.size() < 2) return;
    const std::size_t segments = mPoints.size() - 1;
    mCumulative.reserve(segments * cSamplesPerSegment + 1);
    // The leading zero makes entry i the length up to sample i: three points give 2 * 16 + 1 = 33
    // entries.
    mCumulative.push_back(0.0f);
    Vector3 previous = mPoints.front();
    for (std::size_t segment = 0; segment < segments; ++segment) {
        for (int i = 1; i <= cSamplesPerSegment; ++i) {
            const Vector3 point = OnSegment(segment, static_cast<float>(i) / cSamplesPerSegment);
            mCumulative.push_back(mCumulative.back() + glm::length(point - previous));
            previous = point;
        }
    }
}

Vector3 SplinePath::At(float fraction) const {
    if (mPoints.empty()) return Vector3(0.0f);
    if (mPoints.size() == 1 || fraction <= 0.0f) return mPoints.front();
    if (fraction >= 1.0f) return mPoints.back();
    const float total = Length();
    const std::size_t segments = mPoints.size() - 1;
    if (total <= 0.0f) return mPoints.front();

    // Find the sample span holding the wanted length, then the segment parameter inside it.
    const float wanted = fraction * total;
    const auto upper = std::upper_bound(mCumulative.begin(), mCumulative.end(), wanted);
    // Rounding can bring wanted up to the total, where upper_bound returns the end; the clamp
    // keeps both sample - 1 and sample inside the table.
    const std::size_t sample = std::clamp<std::size_t>(upper - mCumulative.begin(), 1, mCumulative.size() - 1);
    const float spanStart = mCumulative[sample - 1];
    const float spanLength = mCumulative[sample] - spanStart;
    const float within = spanLength > 0.0f ? (wanted - spanStart) / spanLength : 0.0f;
    const float sampleParameter = (static_cast<float>(sample - 1) + within) / cSamplesPerSegment;
    // With three points, sample 20 and within 0.5 give 19.5 / 16 = 1.21875: segment 1 at 0.21875.
    // A parameter equal to the segment count becomes the last segment at u = 1.
    const std::size_t segment = std::min(static_cast<std::size_t>(sampleParameter), segments - 1);
    return OnSegment(segment, sampleParameter - static_cast<float>(segment));
}

}  // namespace engine
