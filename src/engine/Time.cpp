#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Time::BeginFrame(double measuredSeconds) {
    float delta = static_cast<float>(std::clamp(measuredSeconds, 0.0, static_cast<double>(cMaxFrameDelta)));
    if (std::fabs(delta - cFixedDelta) <= cSnapTolerance) delta = cFixedDelta;
    ++sFrameCount;
    sRealDelta = delta;
    sRealSeconds += delta;
    sDelta = delta * sTimeScale;
    sSeconds += sDelta;
    return delta;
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
