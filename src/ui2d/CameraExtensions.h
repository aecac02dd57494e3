#pragma once

#include "engine/render/Camera.h"

namespace ui2d {

/// Tests of whether a point lies behind a camera, for placing 2D markers over the world.
struct CameraExtensions {
    static bool IsScreenPosBehindCamera(const engine::Camera& camera, engine::Vector3 screenPos) {
        return screenPos.z < camera.NearClip();
    }
    static bool IsBehindCamera(const engine::Camera& camera, engine::Vector3 position) {
        return camera.WorldToScreenPoint(position).z < camera.NearClip();
    }
};

}  // namespace ui2d
