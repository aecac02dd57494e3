/*
 * Moves the frame clock on, keeping scaled and real time side by side.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Time::BeginFrame(double measuredSeconds) {
    float realDelta = static_cast<float>(std::max(measuredSeconds, 0.0));
    if (std::fabs(realDelta - cFixedDelta) <= cSnapTolerance) realDelta = cFixedDelta;
    ++sFrameCount;
    sRealDelta = realDelta;
    sRealSeconds += realDelta;
    // The cap comes before the scale: a 0.5 s frame at scale 2 adds about 0.667 scaled seconds.
    sDelta = std::min(realDelta, cMaxFrameDelta) * sTimeScale;
    sSeconds += sDelta;
    return realDelta;
}

void Time::Reset() {
    sDelta = 0.0f;
    sSeconds = 0.0;
    sRealDelta = 0.0f;
    sRealSeconds = 0.0;
    sFrameCount = 0;
    sTimeScale = 1.0f;
    sInFixedStep = false;
}

}  // namespace engine
