#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

/// A smooth curve through a list of points (a Catmull-Rom spline, its ends continued straight), walked at an even
/// speed: At(0.5) is half the curve's length along it. At(0) is the first point and At(1) exactly the last.
class SplinePath {
public:
    explicit SplinePath(std::vector<Vector3> points);

    Vector3 At(float fraction) const;
    float Length() const { return mCumulative.empty() ? 0.0f : mCumulative.back(); }
    const std::vector<Vector3>& Points() const { return mPoints; }

private:
    static constexpr int cSamplesPerSegment = 16;

    Vector3 OnSegment(std::size_t segment, float u) const;
    void MeasureLength();

    std::vector<Vector3> mPoints;
    // Length from the start to each sample; sample i lies on segment i / cSamplesPerSegment.
    std::vector<float> mCumulative;
};

}  // namespace engine
