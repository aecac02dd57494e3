/*
 * Keeps the list of living renderers and fills the draw list they write into. A renderer enters
 * the registry in its constructor and leaves it in its destructor, so All can hand out raw
 * pointers. AddMesh and AddQuads only record items for later drawing; the quad corners of all
 * items share one vertex array.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    std::erase(Registry(), this);
}

Material* Renderer::InstanceMaterial() {
    // Copies once: later calls return the same copy until SetMaterial clears the flag.
    if (!mOwnsMaterial && mMaterial) {
        mMaterial = Material::Copy(*mMaterial);
        mMaterial->SetName(mMaterial->Name() + " (Instance)");
        mOwnsMaterial = true;
    }
    return mMaterial.Get();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void DrawList::AddMesh(Material* material, Mesh* mesh, const Matrix4& model, int sortingLayer, int sortingOrder) {
    if (!material || !mesh || mesh->IndexCount() == 0) return;
    Item item;
    item.material = material;
    item.mesh = mesh;
    item.renderer = mRenderer;
    item.model = model;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.sortPoint = Vector3(model * Vector4(mesh->GetBounds().Center(), 1.0f));
    mItems.push_back(item);
}

void DrawList::AddQuads(Material* material, Texture* texture, const Vertex* vertices, std::uint32_t vertexCount,
                        Vector3 sortPoint, int sortingLayer, int sortingOrder) {
    constexpr std::uint32_t cQuadCorners = 4;
    // An incomplete last quad is dropped: 10 vertices become 8.
    vertexCount -= vertexCount % cQuadCorners;
    if (!material || vertexCount == 0) return;
    Item item;
    item.material = material;
    item.texture = texture;
    item.renderer = mRenderer;
    // An offset stays right when the shared array grows and moves, where a pointer wouldn't.
    item.firstQuadVertex = static_cast<std::uint32_t>(mQuadVertices.size());
    item.quadVertexCount = vertexCount;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.sortPoint = sortPoint;
    mQuadVertices.insert(mQuadVertices.end(), vertices, vertices + vertexCount);
    mItems.push_back(item);
}

void DrawList::Clear() {
    mItems.clear();
    mQuadVertices.clear();
}

}  // namespace engine
