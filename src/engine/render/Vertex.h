#pragma once

#include "engine/Math.h"

namespace engine {

/// One vertex as the engine's renderer sends it: every stream a shader may read, at the fixed input locations
/// (position 0, colour 1, additive tint 2, uv0 to uv3 at 3 to 6).
struct Vertex {
    Vector3 position{0.0f};
    Color color = Color::White();
    Vector4 tint{0.0f};
    Vector2 uv0{0.0f};
    Vector2 uv1{0.0f};
    Vector2 uv2{0.0f};
    Vector4 uv3{0.0f};
};

}  // namespace engine
