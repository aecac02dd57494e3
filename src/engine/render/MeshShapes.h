#pragma once

#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// Meshes of simple solids that templates can name, for debug drawing and stand-in art.
class MeshShapes {
public:
    static constexpr std::string_view cSphereName = "Sphere";

    /// A sphere of diameter 1 about its centre: `rings` bands from pole to pole (at least 2), each of `segments`
    /// quads around the y axis (at least 3), with normals along the radius and uv wrapping once around.
    static Ref<Mesh> Sphere(int rings = 16, int segments = 24);
    /// The solid of that name with its usual detail; null for a name that none has.
    static Ref<Mesh> Named(std::string_view name);
};

}  // namespace engine
