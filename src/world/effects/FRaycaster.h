#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {
class Camera;
class Collider3D;
}  // namespace engine

namespace game {

/// One hit of a pick through the camera: how far along the ray, and what it met.
struct FRaycastResult {
    float Distance = 0.0f;
    engine::Collider3D* Collider = nullptr;

    explicit FRaycastResult(const engine::RaycastHit3D& hit) : Distance(hit.distance), Collider(hit.collider) {}
    /// Below zero when this hit is nearer than the other, zero when as near, above zero when farther.
    int CompareTo(const FRaycastResult& other) const {
        return Distance < other.Distance ? -1 : (other.Distance < Distance ? 1 : 0);
    }
};

/// Picks the 3D objects under a point of the screen, nearest first, for code that lets the player point at
/// things in the world.
class FRaycaster {
public:
    /// How far a pick reaches from the camera.
    static constexpr float cMaxDistance = 1000.0f;

    explicit FRaycaster(int layerMask) : mLayerMask(layerMask) {}
    virtual ~FRaycaster() = default;

    /// The camera that screen points are cast through; set by the owner.
    std::function<engine::Camera*()> GetCamera;

    /// Casts through the screen point (pixels from the bottom left) and fills the results and their objects.
    void GetHits(engine::Vector3 screenPoint);
    virtual void ClearLists();
    virtual void AddGameObjectResult(engine::GameObject* go);

    int LayerMask() const { return mLayerMask; }
    void SetLayerMask(int layerMask) { mLayerMask = layerMask; }
    bool Sort() const { return mSort; }
    void SetSort(bool sort) { mSort = sort; }
    const std::vector<FRaycastResult>& RaycastResults() const { return mRaycastResults; }
    const std::vector<engine::GameObject*>& GOResults() const { return mGOResults; }
    const std::vector<engine::RaycastHit3D>& Hits() const { return mHits; }

private:
    std::vector<engine::RaycastHit3D> mHits;
    int mLayerMask = 0;
    std::vector<FRaycastResult> mRaycastResults;
    std::vector<engine::GameObject*> mGOResults;
    bool mSort = true;
};

}  // namespace game
