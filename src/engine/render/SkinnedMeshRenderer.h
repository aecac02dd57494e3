#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A mesh bound to a skeleton of bone objects, as content for 3D characters carries it. Each vertex follows its
/// bones by linear blend skinning on the processor: the blend, by the vertex's weights, of every bone's world
/// matrix times the mesh's bind pose for that bone. A vertex without weights, a share of a bone that is missing or
/// has no bind pose, and a mesh without skinning data keep the rest shape at the renderer's own transform.
class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh* SharedMesh() const { return mSharedMesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { mSharedMesh = mesh; }
    GameObject* RootBone() const { return mRootBone.Get(); }
    void SetRootBone(GameObject* bone) { mRootBone = bone; }
    /// One entry per bone of the mesh; null where a bone is missing.
    std::vector<GameObject*> Bones() const;
    void SetBones(const std::vector<GameObject*>& bones);

    /// The mesh in its present deformed shape, in the renderer's space with its scale kept (its position and
    /// rotation taken out), as a plain mesh without skinning data: drawn by a mesh renderer on an object placed
    /// like this one with unit scale, it covers what this renderer draws.
    void BakeMesh(Mesh& into) const;

    void AddDraws(DrawList& list) override;

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    SkinnedMeshRenderer() = default;

    bool Skins() const;
    /// Per bone of the mesh: its rest-to-world matrix now.
    std::vector<Matrix4> SkinMatrices() const;
    /// The posed positions and normals in world space.
    void PoseInWorld(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

    Ref<Mesh> mSharedMesh;
    Weak<GameObject> mRootBone;
    std::vector<Weak<GameObject>> mBones;
    /// What is drawn: the posed shape in world space.
    Ref<Mesh> mPosed;
};

}  // namespace engine
