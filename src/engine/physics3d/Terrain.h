#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {

/// A grid of ground heights as content places it. The engine draws no terrain (a 2D game's ground is its tiles),
/// so it only holds its samples, for effects that follow the ground's shape.
class Terrain final : public Component {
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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Terrain() = default;

    float HeightAt(float x, float z) const;

    int mResolution = 0;
    Vector3 mSize{0.0f};
    std::vector<float> mHeights;
};

}  // namespace engine
