#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A mesh bound to a skeleton of bone objects, as content for 3D characters carries it. The engine's forward
/// drawing of a 2D game does not skin meshes, so it draws nothing; it holds its mesh and bones for the code that
/// rebinds clothing to another skeleton or bakes it into a plain mesh.
class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh* SharedMesh() const { return mSharedMesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { mSharedMesh = mesh; }
    GameObject* RootBone() const { return mRootBone.Get(); }
    void SetRootBone(GameObject* bone) { mRootBone = bone; }
    /// One entry per bone of the mesh; null where a bone is missing.
    std::vector<GameObject*> Bones() const;
    void SetBones(const std::vector<GameObject*>& bones);

    /// The mesh in its present shape; without skinning that is a copy of the shared mesh as it stands.
    void BakeMesh(Mesh& into) const;

    void AddDraws(DrawList& /*list*/) override {}

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    SkinnedMeshRenderer() = default;

    Ref<Mesh> mSharedMesh;
    Weak<GameObject> mRootBone;
    std::vector<Weak<GameObject>> mBones;
};

}  // namespace engine
