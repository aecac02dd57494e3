#pragma once

#include "engine/Math.h"

namespace engine {

/// Moves `current` towards `target` as a critically damped spring that takes about `smoothTime` seconds to
/// arrive, without overshooting; `velocity` carries the motion from one call to the next.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    constexpr float cShortestTime = 0.0001f;
    smoothTime = std::max(cShortestTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Arriving beyond the target stops on it.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, cShortestTime);
    }
    return result;
}

/// The rotation that turns +z to `forward` with +y as near to `up` as it can; no turn for a zero forward.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0.0f, 1.0f, 0.0f)) {
    constexpr float cTiny = 1e-12f;
    if (glm::dot(forward, forward) < cTiny) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    // Looking straight along `up`: any right angle will do.
    if (glm::dot(x, x) < cTiny) x = glm::cross(std::fabs(z.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0), z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace engine
