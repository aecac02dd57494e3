/*
 * Builds a mesh that copies the active terrain's height samples under a rectangle and maps a
 * picture onto it by uv. Awake makes the mesh and builds it once; Update rebuilds it when the
 * object's transform differs from the one stored in mBuiltAt. UpdateMesh finds the range of
 * samples in the ground's space, then writes the vertices in the object's space. When too few
 * samples fall in range, a flat rectangle takes their place.
 */
#include "anim/fx/FTerrainDecal.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "anim/fx/FSurfaceMesh.h"
#include "engine/physics3d/Terrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "ui2d/FUtil.h"

namespace game {

void FTerrainDecal::RegisterFactory() {
    engine::ComponentFactories::Add("FTerrainDecal", [](const engine::ComponentFields& fields) {
        auto decal = engine::Make<FTerrainDecal>();
        decal->Width = fields.Float("Width", decal->Width);
        decal->Height = fields.Float("Height", decal->Height);
        return engine::Ref<engine::Component>(decal);
    });
}

void FTerrainDecal::Awake() {
    auto* renderer = ui2d::FUtil::GetOrCreateComponent<engine::MeshRenderer>(Go());
    renderer->CastShadows = false;
    renderer->ReceiveShadows = true;
    mMeshRenderer = renderer;
    mMesh = engine::Mesh::Create();
    // The renderer gets the mesh before it is filled; later builds write into this same mesh, so
    // it need not be set again.
    renderer->SetMesh(mMesh.Get());
    UpdateMesh();
    mBuiltAt = Go().LocalToWorld();
}

void FTerrainDecal::Update() {
    // Only the transform is compared, so after changing Width or Height alone, call UpdateMesh to
    // see the effect.
    if (Go().LocalToWorld() == mBuiltAt) return;
    engine::Vector3 scale = Go().LocalScale();
    scale.y = 1.0f;
    Go().SetLocalScale(scale);
    UpdateMesh();
    // Taken after the scale change above, so that this change does not count as a movement in the
    // next frame.
    mBuiltAt = Go().LocalToWorld();
}

void FTerrainDecal::FlatRectangle() {
    const float w = Width * 0.5f;
    const float h = Height * 0.5f;
    FSurfaceMesh built;
    built.vertices = {{-w, 0, -h}, {-w, 0, h}, {w, 0, h}, {w, 0, -h}};
    built.Flat();
    built.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    built.triangles = {0, 1, 2, 0, 2, 3};
    built.WriteTo(*mMesh);
}

// Works in three spaces: the corners go from the object through the world to the ground, where
// samples lie on a regular grid, and the chosen samples go back the same way.
void FTerrainDecal::UpdateMesh() {
    engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    if (!terrain || terrain->HeightmapResolution() == 0 || !mMesh) return;
    const engine::GameObject& ground = terrain->Go();
    const float theta = glm::eulerAngles(Go().Rotation()).y;
    const float w = Width * 0.5f;
    const float h = Height * 0.5f;
    engine::Vector3 low(std::numeric_limits<float>::max());
    engine::Vector3 high(std::numeric_limits<float>::lowest());
    for (const engine::Vector3 corner :
         {engine::Vector3(-w, 0, -h), engine::Vector3(-w, 0, h), engine::Vector3(w, 0, h), engine::Vector3(w, 0, -h)}) {
        // All four corners are needed because a turned rectangle can have its extremes at any of
        // them.
        const engine::Vector3 at = ground.InverseTransformPoint(Go().TransformPoint(corner));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    const engine::Vector3 centre = ground.InverseTransformPoint(Go().Position());
    const engine::Vector3 step = terrain->HeightmapScale();
    const int resolution = terrain->HeightmapResolution();
    // Rounding outwards makes the samples enclose the rectangle: with a step of 2 and x from 3.1
    // to 6.5, samples 1 to 4 are taken, at 2 to 8.
    int x0 = static_cast<int>(std::floor(low.x / step.x));
    int x1 = static_cast<int>(std::ceil(high.x / step.x));
    int z0 = static_cast<int>(std::floor(low.z / step.z));
    int z1 = static_cast<int>(std::ceil(high.z / step.z));
    // Wholly beyond the ground: the last mesh stays.
    if (x0 >= resolution || x1 < 0 || z1 < 0 || z0 >= resolution) return;
    // Clamping comes after the test above, which needs the unclamped range to tell a decal beyond
    // the edge from one that overlaps it.
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, resolution - 1);
    z1 = std::min(z1, resolution - 1);
    const int row = x1 - x0 + 1;
    const int count = row * (z1 - z0 + 1);
    constexpr int cFewestSamples = 3;
    // A triangle needs three vertices.
    if (count < cFewestSamples) {
        FlatRectangle();
        return;
    }
    const engine::Vector3 worldScale = Go().LossyScale();
    // Takes terrain normals into the object's space by rotation alone.
    const engine::Quaternion toLocal = glm::inverse(Go().Rotation()) * ground.Rotation();
    FSurfaceMesh built;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const engine::Vector3 sample(step.x * static_cast<float>(x), terrain->GetHeight(x, z),
                                         step.z * static_cast<float>(z));
            // The lift is added after the transform, so it runs along the object's own y axis.
            built.vertices.push_back(Go().InverseTransformPoint(ground.TransformPoint(sample)) +
                                     engine::Vector3(0.0f, cYOffset, 0.0f));
            const engine::Vector3 normal = glm::normalize(
                toLocal * terrain->GetInterpolatedNormal(sample.x / terrain->Size().x, sample.z / terrain->Size().z));
            built.normals.push_back(normal);
            const engine::Vector3 left(-1.0f, 0.0f, 0.0f);
            // Removes the part of left that lies along the normal, leaving a tangent in the
            // surface.
            engine::Vector3 tangent = left - normal * glm::dot(normal, left);
            // When the normal points along x nothing is left over, and normalizing would divide by
            // zero.
            if (glm::dot(tangent, tangent) > 0.0f) tangent = glm::normalize(tangent);
            built.tangents.emplace_back(tangent, -1.0f);
            // The centre less the sample, turned with the object.
            const float su = (centre.x - sample.x) / (Width * worldScale.x);
            // Divided by the scaled size, so half the rectangle's extent gives 0.5: Height 2 at
            // scale 3 spans 6 units, and a sample 3 units from the centre gives 0.5. Samples
            // outside the rectangle get uvs outside 0 to 1.
            const float sv = (centre.z - sample.z) / (Height * worldScale.z);
            built.uvs.emplace_back(std::cos(theta) * su - std::sin(theta) * sv + 0.5f,
                                   std::sin(theta) * su + std::cos(theta) * sv + 0.5f);
        }
    }
    for (int j = 0; j < z1 - z0; ++j) {
        for (int l = 0; l < row - 1; ++l) {
            const auto a = static_cast<std::uint32_t>(row * j + l);
            const auto b = static_cast<std::uint32_t>(row * (j + 1) + l);
            // Two triangles for each cell between four samples. With row 4, j 1 and l 2, a is 6
            // and b is 10, giving 6, 10, 11 and 6, 11, 7.
            built.triangles.insert(built.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    built.WriteTo(*mMesh);
}

}  // namespace game
