#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A grid of ground heights as content places it, for effects that follow the ground's shape. It draws itself as a
/// mesh of its samples, two triangles to a cell, with a material of its own ("Engine/UnlitTexture" in white until
/// content gives it another); the texture spans the whole grid once.
class Terrain final : public Renderer {
public:
    /// Samples per side; the grid spans `Size.x` by `Size.z` world units of the object's local space.
    int HeightmapResolution() const { return mResolution; }
    Vector3 Size() const { return mSize; }
    /// Heights in world units, `resolution` x `resolution`, row by row of z.
    void SetHeights(int resolution, Vector3 size, std::vector<float> heights);
    /// The height of a sample; samples outside the grid read as its nearest edge.
    float GetHeight(int x, int z) const;
    /// World units between samples along x and z.
    Vector3 HeightmapScale() const;
    /// The surface's normal at fractions (0 to 1) of its width and length, from the heights around it.
    Vector3 GetInterpolatedNormal(float u, float v) const;

    /// The first enabled terrain in an active object, or null.
    static Terrain* ActiveTerrain();

    static void RegisterFactory();

    /// The mesh drawn now, in the object's local space; built again after the heights change.
    Mesh* SurfaceMesh();
    void AddDraws(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Terrain();

    float HeightAt(float x, float z) const;
    void BuildMesh();

    int mResolution = 0;
    Vector3 mSize{0.0f};
    std::vector<float> mHeights;
    Ref<Mesh> mMesh;
    bool mMeshBuilt = false;
};

}  // namespace engine
