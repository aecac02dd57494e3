/*
 * Collects line vertices in arrays, batch by batch, and uploads them to line meshes later. AddLine
 * and AddLineStrip, which the other shapes are built from, let GetOrCreateMeshObject pick a batch,
 * append to it and mark it dirty; ChangePos and ChangeColorsAtRange find a vertex by its global
 * number and mark its batch the same way. Nothing reaches a mesh until Update calls Rebuild, which
 * uploads dirty batches only. Within a batch mPoints and mColors must stay equally long, because
 * one index addresses both.
 */
#include "debug/tools/FDebugLineRenderer.h"

#include <algorithm>

#include "core/FLog.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

namespace {

// Lines take the colour of their vertices and nothing else.
constexpr const char* cVertexColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

engine::Shader* VertexColorShader() {
    if (engine::Shader* shader = engine::Shader::TryFind(FDebugLineRendererMeshObject::cShaderName)) return shader;
    return engine::Shader::CreateWithStandardVertex(FDebugLineRendererMeshObject::cShaderName, cVertexColorFragment)
        .Get();
}

constexpr engine::Vector3 cUp{0.0f, 1.0f, 0.0f};
constexpr engine::Vector3 cLeft{-1.0f, 0.0f, 0.0f};
constexpr engine::Vector3 cForward{0.0f, 0.0f, 1.0f};

}  // namespace

FDebugLineRendererMeshObject::FDebugLineRendererMeshObject(engine::GameObject* parent) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(cObjectName, parent);
    mObject = object.Get();
    mMesh = engine::Mesh::Create();
    engine::MeshRenderer* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mMesh.Get());
    renderer->SetMaterial(engine::Material::Create(VertexColorShader()).Get());
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    mRenderer = renderer;
}

// Empties the arrays only. The old lines stay in the mesh until the next Rebuild, which the dirty
// flag lets through.
void FDebugLineRendererMeshObject::Clear() {
    mPoints.clear();
    mColors.clear();
    mIndices.clear();
    mDirty = true;
}

void FDebugLineRendererMeshObject::Rebuild() {
    if (!mDirty || !mObject || !mRenderer || !mMesh) return;
    // Cleared before the upload, so that indices of a longer old set never stand beside a shorter
    // new list of vertices.
    mMesh->Clear();
    mMesh->SetVertices(mPoints);
    mMesh->SetColors(mColors);
    mMesh->SetIndices(mIndices, engine::MeshTopology::Lines);
    mDirty = false;
}

void FDebugLineRendererMeshObject::Destroy() {
    if (engine::GameObject* object = mObject.Get()) object->Destroy();
    mMesh = nullptr;
}

FDebugLineRenderer* FDebugLineRenderer::Create(engine::GameObject* parent, const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name, parent);
    if (!parent) object->DontDestroyOnLoad();
    FDebugLineRenderer* renderer = object->AddComponent<FDebugLineRenderer>();
    renderer->mMeshObjects.push_back(std::make_unique<FDebugLineRendererMeshObject>(object.Get()));
    renderer->Enable(false);
    return renderer;
}

FDebugLineRenderer* FDebugLineRenderer::Temp() {
    // The reference is weak, so it reads as null once the renderer has been destroyed, and the
    // next call makes a new one.
    if (!mTemp) {
        FDebugLineRenderer* renderer = Create(nullptr, cTempName);
        renderer->Enable(true);
        mTemp = renderer;
    }
    return mTemp.Get();
}

void FDebugLineRenderer::Enable(bool enable) {
    if (engine::GameObject* object = Owner()) object->SetActive(enable);
}

bool FDebugLineRenderer::IsEnabled() const {
    const engine::GameObject* object = Owner();
    return object && object->ActiveSelf();
}

FDebugLineRendererMeshObject& FDebugLineRenderer::GetOrCreateMeshObject(int numVerts) {
    // First fit with a strict bound: a batch of 63996 vertices takes a line, since 63998 is below
    // 64000, but at 63998 the sum is 64000 and the search moves on.
    for (const auto& meshObject : mMeshObjects)
        if (meshObject->NumVerts() + numVerts < cMaxVerts) return *meshObject;
    mMeshObjects.push_back(std::make_unique<FDebugLineRendererMeshObject>(Owner()));
    return *mMeshObjects.back();
}

FDebugLineRendererMeshObject* FDebugLineRenderer::GetMeshObjectForVertIndex(int vertIndex, int& localIndex) {
    // Walks the batches with a running count. With batches of 10 and 6 vertices, index 12 is
    // outside 0 to 9, then falls in 10 to 15 and gives local index 2. A negative index matches no
    // batch and ends as null too.
    int before = 0;
    for (const auto& meshObject : mMeshObjects) {
        const int after = before + meshObject->NumVerts();
        if (vertIndex >= before && vertIndex < after) {
            localIndex = vertIndex - before;
            return meshObject.get();
        }
        before = after;
    }
    localIndex = -1;
    return nullptr;
}

void FDebugLineRenderer::AddLine(engine::Vector3 start, engine::Vector3 end, engine::Color startColor,
                                 engine::Color endColor) {
    FDebugLineRendererMeshObject& mesh = GetOrCreateMeshObject(2);
    const auto first = static_cast<std::uint32_t>(mesh.NumVerts());
    mesh.mPoints.push_back(start);
    mesh.mPoints.push_back(end);
    mesh.mColors.push_back(startColor);
    mesh.mColors.push_back(endColor);
    mesh.mIndices.push_back(first);
    mesh.mIndices.push_back(first + 1);
    mesh.mDirty = true;
}

void FDebugLineRenderer::AddLineStrip(const std::vector<engine::Vector3>& points, engine::Color color) {
    FDebugLineRendererMeshObject& mesh = GetOrCreateMeshObject(static_cast<int>(points.size()));
    if (points.size() < 2) {
        core::FLog::KilnError("Invalid AddLineStrip length");
        return;
    }
    const auto first = static_cast<std::uint32_t>(mesh.NumVerts());
    // Neighbouring segments share a vertex, so n points need n vertices and 2(n - 1) indices.
    // Three points added at first = 10 give the pairs 10, 11 and 11, 12.
    for (std::size_t i = 0; i < points.size(); ++i) {
        mesh.mPoints.push_back(points[i]);
        mesh.mColors.push_back(color);
        if (i == 0) continue;
        mesh.mIndices.push_back(first + static_cast<std::uint32_t>(i) - 1);
        mesh.mIndices.push_back(first + static_cast<std::uint32_t>(i));
    }
    mesh.mDirty = true;
}

void FDebugLineRenderer::AddCircle(engine::Vector3 /*center*/, float /*radius*/, int /*numSegments*/,
                                   engine::Color /*color*/, bool /*clampToTerrain*/) {}

void FDebugLineRenderer::AddPoint(engine::Vector3 point, float size, engine::Color color, bool /*clampToTerrain*/) {
    // Half the size goes each way from the point: size 2 at height 5 gives an upright line from 6
    // down to 4. The cross takes six vertices.
    const float half = size / 2.0f;
    for (const engine::Vector3& axis : {cUp, cLeft, cForward})
        AddLine(point + half * axis, point - half * axis, color, color);
}

void FDebugLineRenderer::AddAABB(const engine::Bounds& bounds, engine::Color color) {
    const engine::Vector3 lo = bounds.min;
    const engine::Vector3 hi = bounds.max;
    // The corners of a ring, counter-clockwise seen from above, starting at the minimum.
    const float ringX[] = {lo.x, lo.x, hi.x, hi.x};
    const float ringZ[] = {lo.z, hi.z, hi.z, lo.z};
    auto ring = [&](float y) {
        for (int i = 0; i < 4; ++i) {
            const int next = (i + 1) % 4;
            AddLine({ringX[i], y, ringZ[i]}, {ringX[next], y, ringZ[next]}, color, color);
        }
    };
    // Bottom ring, four uprights, top ring: 12 lines and 24 vertices, because AddLine shares no
    // corners between lines. Recolouring a whole box must cover all 24.
    ring(lo.y);
    for (int i = 0; i < 4; ++i) AddLine({ringX[i], lo.y, ringZ[i]}, {ringX[i], hi.y, ringZ[i]}, color, color);
    ring(hi.y);
}

void FDebugLineRenderer::AddQuadXZ(float startX, float startZ, float endX, float endZ, engine::Color color) {
    // The start corner is repeated to close the outline, so a rectangle takes five vertices, and
    // moving that corner means moving both the first and the fifth.
    AddLineStrip({{startX, 0.0f, startZ},
                  {endX, 0.0f, startZ},
                  {endX, 0.0f, endZ},
                  {startX, 0.0f, endZ},
                  {startX, 0.0f, startZ}},
                 color);
}

void FDebugLineRenderer::ChangePos(int vertIndex, engine::Vector3 pos) {
    int local = -1;
    FDebugLineRendererMeshObject* mesh = GetMeshObjectForVertIndex(vertIndex, local);
    if (!mesh || local < 0 || local >= mesh->NumVerts()) return;
    mesh->mPoints[static_cast<std::size_t>(local)] = pos;
    mesh->mDirty = true;
}

void FDebugLineRenderer::ChangeColorsAtRange(int startVertIndex, int numVerts, engine::Color color) {
    // Each index is looked up on its own, so a range may run over from one batch into the next;
    // indices past the last vertex are skipped.
    for (int index = startVertIndex; index < startVertIndex + numVerts; ++index) {
        int local = -1;
        FDebugLineRendererMeshObject* mesh = GetMeshObjectForVertIndex(index, local);
        if (!mesh || local < 0 || local >= static_cast<int>(mesh->mColors.size())) continue;
        mesh->mColors[static_cast<std::size_t>(local)] = color;
        mesh->mDirty = true;
    }
}

void FDebugLineRenderer::Clear() {
    for (const auto& mesh : mMeshObjects) mesh->Clear();
}

void FDebugLineRenderer::Destroy() {
    // Dropping a batch does not destroy its object, which it holds only weakly, so each is
    // destroyed before the list is emptied.
    for (const auto& mesh : mMeshObjects) mesh->Destroy();
    mMeshObjects.clear();
    if (engine::GameObject* object = Owner()) object->Destroy();
}

void FDebugLineRenderer::Update() {
    for (const auto& mesh : mMeshObjects) mesh->Rebuild();
}

}  // namespace game
