#include "world/FPhysicsLayers.h"

#include "engine/physics3d/Physics3D.h"
#include "engine/scene/Layers.h"

namespace game {
namespace {

constexpr const char* cLayerNames[FPhysicsLayers::cLayerCount] = {
    "Default", "TransparentFX", "IgnoreRaycast", "Water",     "UI",   "Ground",  "Hero",
    "Unit",    "UnitLoose",     "TriggerVolume", "Obstacles", "Gibs", "Refract",
};

constexpr int cIndexBits = FPhysicsLayers::cLayerMax - 1;

}  // namespace

const char* FPhysicsLayers::NameOf(Layers layer) {
    return cLayerNames[static_cast<int>(layer)];
}

void FPhysicsLayers::Init() {
    for (int i = 0; i < cLayerCount; ++i) mLayerIndices[i] = engine::Layers::IndexOf(cLayerNames[i]);
    for (int i = 0; i < cLayerMax; ++i) {
        unsigned mask = 0;
        for (int j = 0; j < cLayerMax; ++j)
            if (!engine::Physics3D::GetIgnoreLayerCollision(i, j)) mask |= 1u << j;
        mLayerCollisionMasks[i] = static_cast<int>(mask);
    }
}

int FPhysicsLayers::GetLayerMask(Layers layer) {
    return static_cast<int>(1u << (GetLayerIndex(layer) & cIndexBits));
}

int FPhysicsLayers::GetLayerCollisionMask(Layers layer) {
    return GetLayerCollisionMaskByIndex(GetLayerIndex(layer));
}

int FPhysicsLayers::GetLayerCollisionMaskByIndex(int index) {
    if (index < 0 || index >= cLayerMax) return 0;
    return mLayerCollisionMasks[index];
}

}  // namespace game
