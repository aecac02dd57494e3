#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

/// One batch of debug lines: a line mesh on its own object under the renderer's, with the points, colours and
/// index pairs it is rebuilt from.
class FDebugLineRendererMeshObject {
public:
    static constexpr const char* cObjectName = "DebugLineMesh";
    static constexpr const char* cShaderName = "VertexColorOnly";

    explicit FDebugLineRendererMeshObject(engine::GameObject* parent);

    int NumVerts() const { return static_cast<int>(mPoints.size()); }
    void Clear();
    /// Rebuilds the mesh when something changed and its object and mesh still exist.
    void Rebuild();
    void Destroy();

    std::vector<engine::Vector3> mPoints;
    std::vector<engine::Color> mColors;
    std::vector<std::uint32_t> mIndices;
    bool mDirty = true;

    engine::GameObject* Object() const { return mObject.Get(); }
    engine::Mesh* Mesh() const { return mMesh.Get(); }

private:
    engine::Weak<engine::GameObject> mObject;
    engine::Weak<engine::MeshRenderer> mRenderer;
    engine::Ref<engine::Mesh> mMesh;
};

/// Coloured 3D lines for debugging the world: segments, strips, point crosses, box outlines and rectangles on the
/// ground, batched into line meshes of under 64000 vertices each and rebuilt once a frame when they changed.
/// Vertices are numbered across the batches in order, so that lines can be moved and recoloured later.
class FDebugLineRenderer final : public engine::Component {
public:
    static constexpr int cMaxVerts = 64000;
    static constexpr const char* cTempName = "Temp";

    /// A renderer on a new object of that name (under the parent, when one is given) that survives scene loads;
    /// it starts switched off.
    static FDebugLineRenderer* Create(engine::GameObject* parent, const std::string& name);
    /// The shared renderer, made switched on when first asked for.
    static FDebugLineRenderer* Temp();
    /// Forgets the shared renderer; for tests.
    static void ResetTemp() { mTemp = nullptr; }

    void Enable(bool enable);
    bool IsEnabled() const;

    void AddLine(engine::Vector3 start, engine::Vector3 end, engine::Color startColor, engine::Color endColor);
    void AddLineStrip(const std::vector<engine::Vector3>& points, engine::Color color);
    /// Circles are not drawn.
    void AddCircle(engine::Vector3 center, float radius, int numSegments, engine::Color color, bool clampToTerrain);
    /// A cross of three lines of the given size along the up, left and forward axes.
    void AddPoint(engine::Vector3 point, float size, engine::Color color, bool clampToTerrain);
    void AddAABB(const engine::Bounds& bounds, engine::Color color);
    /// A rectangle on the ground (y = 0), closed.
    void AddQuadXZ(float startX, float startZ, float endX, float endZ, engine::Color color);
    void ChangePos(int vertIndex, engine::Vector3 pos);
    void ChangeColorsAtRange(int startVertIndex, int numVerts, engine::Color color);
    /// Empties every batch; the batches stay.
    void Clear();
    /// Destroys the batches and the renderer's object.
    void Destroy();

    void Update() override;

    const std::vector<std::unique_ptr<FDebugLineRendererMeshObject>>& MeshObjects() const { return mMeshObjects; }

private:
    /// The first batch with room for `numVerts` more, or a new one.
    FDebugLineRendererMeshObject& GetOrCreateMeshObject(int numVerts);
    /// The batch holding global vertex `vertIndex` and its index there; null past the last vertex.
    FDebugLineRendererMeshObject* GetMeshObjectForVertIndex(int vertIndex, int& localIndex);

    static inline engine::Weak<FDebugLineRenderer> mTemp;
    std::vector<std::unique_ptr<FDebugLineRendererMeshObject>> mMeshObjects;
};

}  // namespace game
