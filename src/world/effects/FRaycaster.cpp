/*
 * Builds a pick ray from a screen point, casts it and stores the outcome in three lists. GetHits
 * first empties the results, then keeps the raw hits as the physics returned them, wraps each in a
 * result, sorts those by distance if sorting is on, and derives the object list from them last.
 */
#include "world/effects/FRaycaster.h"

#include <algorithm>

#include "core/FAssert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"

namespace game {

// The lists are emptied before the camera checks, so a failed pick leaves no results or objects
// from the previous one.
void FRaycaster::GetHits(engine::Vector3 screenPoint) {
    ClearLists();
    if (!GetCamera) {
        core::FAssert::Fail("No GetCamera set up!");
        return;
    }
    engine::Camera* camera = GetCamera();
    if (!camera) {
        core::FAssert::Fail("GetCamera returned null!");
        return;
    }
    // The ray starts on the near plane and runs through the point one unit deeper.
    const float nearPlane = camera->NearClip();
    const engine::Vector3 origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearPlane});
    const engine::Vector3 deeper = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearPlane + 1.0f});
    mHits = engine::Physics3D::RaycastAll(origin, deeper - origin, cMaxDistance,
                                          static_cast<engine::Physics3D::LayerMask>(mLayerMask));
    for (const auto& hit : mHits) mRaycastResults.emplace_back(hit);
    if (mSort)
        std::sort(mRaycastResults.begin(), mRaycastResults.end(),
                  [](const FRaycastResult& a, const FRaycastResult& b) { return a.CompareTo(b) < 0; });
    // Running after the sort gives objects the order of the results; a hit without a collider adds
    // null instead of being skipped, so indices still match.
    for (const auto& result : mRaycastResults)
        AddGameObjectResult(result.Collider ? result.Collider->Owner() : nullptr);
}

void FRaycaster::ClearLists() {
    mRaycastResults.clear();
    mGOResults.clear();
}

void FRaycaster::AddGameObjectResult(engine::GameObject* go) {
    mGOResults.push_back(go);
}

}  // namespace game
