#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh at its object's transform with its material: render layers, text meshes, world-space effects.
/// In a template it names one of the engine's solids (`MeshShapes`) as its mesh, a shader for its material and
/// the material's colour.
class MeshRenderer final : public Renderer {
public:
    static void RegisterFactory();

    Mesh* GetMesh() const { return mMesh.Get(); }
    void SetMesh(Mesh* mesh) { mMesh = mesh; }

    void AddDraws(DrawList& list) override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    MeshRenderer() = default;

    Ref<Mesh> mMesh;
};

}  // namespace engine
