#pragma once

#include "engine/Math.h"

namespace ui2d {

/// A rectangle on the ground plane (x and z; y is 0), for distance tests against areas of the world.
struct FRect {
    engine::Vector3 Min{0.0f};
    engine::Vector3 Max{0.0f};

    FRect() = default;
    /// Centred on the position; the heights of both arguments are not used.
    FRect(engine::Vector3 position, engine::Vector3 size)
        : Min(position.x - size.x / 2, 0.0f, position.z - size.z / 2),
          Max(position.x + size.x / 2, 0.0f, position.z + size.z / 2) {}

    engine::Vector3 MinXMinZ() const { return Min; }
    engine::Vector3 MaxXMaxZ() const { return Max; }
    engine::Vector3 MinXMaxZ() const { return {Min.x, 0.0f, Max.z}; }
    engine::Vector3 MaxXMinZ() const { return {Max.x, 0.0f, Min.z}; }
};

}  // namespace ui2d
