// FUtil: casts into the 3D world that look through triggers.
#include "ui2d/FUtil.h"

namespace ui2d {

using engine::RaycastHit3D;
using engine::Vector3;

namespace {

// Takes the first hit that is not a trigger without comparing distances, so it counts on the casts
// listing hits from nearest to farthest.
bool NearestSolid(const std::vector<RaycastHit3D>& hits, RaycastHit3D& hitInfo) {
    for (const auto& hit : hits) {
        if (hit.isTrigger) continue;
        hitInfo = hit;
        return true;
    }
    // Clears the record so that a caller reusing it does not read an old hit.
    hitInfo = {};
    return false;
}

}  // namespace

bool FUtil::RaycastWithoutTriggers(Vector3 origin, Vector3 direction, RaycastHit3D& hitInfo, float distance,
                                   engine::Physics3D::LayerMask layerMask) {
    return NearestSolid(engine::Physics3D::RaycastAll(origin, direction, distance, layerMask), hitInfo);
}

bool FUtil::SphereCastWithoutTriggers(Vector3 origin, Vector3 direction, float radius, RaycastHit3D& hitInfo,
                                      float distance, engine::Physics3D::LayerMask layerMask) {
    // The engine's call takes the radius before the direction, the reverse of this method's order.
    return NearestSolid(engine::Physics3D::SphereCastAll(origin, radius, direction, distance, layerMask), hitInfo);
}

}  // namespace ui2d
