#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"

namespace engine {

void MeshRenderer::AddDraws(DrawList& list) {
    if (mMesh) list.AddMesh(GetMaterial(), mMesh.Get(), Go().LocalToWorld(), SortingLayer(), SortingOrder());
}

}  // namespace engine
