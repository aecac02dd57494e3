#include "world/FPhysicsLayers.h"

#include "engine/physics3d/Physics3D.h"
#include "engine/scene/Layers.h"
#include "world/FTile.h"

namespace game {
namespace {

constexpr const char* cLayerNames[FPhysicsLayers::cLayerCount] = {
    "Default", "TransparentFX", "IgnoreRaycast", "Water",     "UI",   "Ground",  "Hero",
    "Unit",    "UnitLoose",     "TriggerVolume", "Obstacles", "Gibs", "Refract",
};

constexpr int cIndexBits = FPhysicsLayers::cLayerMax - 1;

/// The project's layer table: where each of the game's layers lies. Numbers that code uses directly keep their
/// names here: 9 is the ground that projected followers cast down at, 29 the layer a refracting object's tree is
/// moved to. 28, 30 and 31 belong to the chapter title's and the interface's cameras and carry no name.
struct PlacedLayer {
    Layers layer;
    int index;
};
constexpr PlacedLayer cProjectLayers[] = {
    {Layers::Default, 0},  {Layers::TransparentFX, 1},  {Layers::IgnoreRaycast, 2}, {Layers::Water, 3},
    {Layers::UI, 4},       {Layers::Hero, 5},           {Layers::Unit, 6},          {Layers::UnitLoose, 7},
    {Layers::Ground, 9},   {Layers::TriggerVolume, 10}, {Layers::Obstacles, 11},    {Layers::Gibs, 12},
    {Layers::Refract, 29},
};
/// The tiles' colliders, found by name.
constexpr int cTileLayer = 8;

}  // namespace

void FPhysicsLayers::NameEngineLayers() {
    engine::Layers::Clear();
    for (const PlacedLayer& placed : cProjectLayers) engine::Layers::SetName(placed.index, NameOf(placed.layer));
    engine::Layers::SetName(cTileLayer, FTile::cTileLayerName);
}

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
