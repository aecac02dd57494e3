// FUtil: bounds and ray tests over the meshes of a scene object's tree.
#include <limits>

#include "engine/render/MeshRenderer.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Vector3;

namespace {
// One corner for each choice of min or max on three axes, 2 * 2 * 2.
constexpr int cBoxCorners = 8;

// Widens the box lo..hi by the meshes of the active part of the tree. `found` runs through the
// recursion and tells whether lo and hi hold a real corner yet.
void GrowByMeshes(const engine::GameObject& object, bool& found, Vector3& lo, Vector3& hi) {
    // Returning here leaves out the children of an inactive object too.
    if (!object.ActiveInHierarchy()) return;
    for (const auto* renderer : object.GetComponents<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->Vertices().empty()) continue;
        const engine::Bounds& local = mesh->GetBounds();
        for (int corner = 0; corner < cBoxCorners; ++corner) {
            // The low three bits pick max or min per axis: corner 5 (binary 101) is max x, min y,
            // max z. A rotation can make any corner the outermost, so all are transformed.
            const Vector3 point((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                                (corner & 4) ? local.max.z : local.min.z);
            const Vector3 world = object.TransformPoint(point);
            // The first corner replaces the starting zeros, which would otherwise pull the world
            // origin into the box.
            lo = found ? glm::min(lo, world) : world;
            hi = found ? glm::max(hi, world) : world;
            found = true;
        }
    }
    for (const auto& child : object.Children()) GrowByMeshes(*child, found, lo, hi);
}
}  // namespace

bool FUtil::GetBoundsRecursive(const engine::GameObject& object, Vector3& boundsMin, Vector3& boundsMax) {
    bool found = false;
    boundsMin = boundsMax = Vector3(0.0f);
    GrowByMeshes(object, found, boundsMin, boundsMax);
    return found;
}

// Stops at the first triangle hit, own meshes before children, so the distance need not be the
// nearest one. The ray is given in world space, where the triangles are moved.
bool FUtil::IntersectMeshRecursive(const engine::GameObject& object, Vector3 origin, Vector3 direction,
                                   float& intersectDist) {
    intersectDist = std::numeric_limits<float>::max();
    for (const auto* renderer : object.GetComponents<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = renderer->GetMesh();
        if (!mesh) continue;
        const auto& vertices = mesh->Vertices();
        const auto& indices = mesh->Triangles();
        // Indices left over after the last full triangle are ignored: seven indices give triangles
        // at 0 and 3.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
                continue;
            const Vector3 a = object.TransformPoint(vertices[indices[i]]);
            const Vector3 b = object.TransformPoint(vertices[indices[i + 1]]);
            const Vector3 c = object.TransformPoint(vertices[indices[i + 2]]);
            if (IntersectRayTriangle(origin, direction, a, b, c, intersectDist)) return true;
        }
    }
    for (const auto& child : object.Children())
        if (IntersectMeshRecursive(*child, origin, direction, intersectDist)) return true;
    // A miss reports the maximum, whatever the tests before it left here.
    intersectDist = std::numeric_limits<float>::max();
    return false;
}

// Raw pixels, unlike Tessera::GetMousePosition, which converts to points; zero without a driver.
engine::Vector2 FUtil::MousePosition() {
    Tessera* driver = Tessera::Instance();
    return driver ? driver->Platform().MousePosition() : engine::Vector2(0.0f);
}

}  // namespace ui2d
