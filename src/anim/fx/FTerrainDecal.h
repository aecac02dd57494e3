#pragma once

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// A picture laid on the ground that follows its shape: a mesh built from the active terrain's height samples
/// under a rectangle of the object, lifted a little above the ground. It rebuilds when its object moves.
class FTerrainDecal final : public engine::Component {
public:
    /// The rectangle in the object's local x and z.
    float Width = 1.0f;
    float Height = 1.0f;
    static constexpr float cYOffset = 0.1f;

    engine::Mesh* GetMesh() const { return mMesh.Get(); }
    /// Builds the mesh again from the terrain; without a terrain, or wholly beyond it, the mesh stays as it is.
    void UpdateMesh();

    static void RegisterFactory();

protected:
    void Awake() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FTerrainDecal() = default;

    void FlatRectangle();

    engine::Ref<engine::Mesh> mMesh;
    engine::Weak<engine::MeshRenderer> mMeshRenderer;
    engine::Matrix4 mBuiltAt{0.0f};
};

}  // namespace game
