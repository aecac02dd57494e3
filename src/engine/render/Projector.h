#pragma once

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

/// A projector as content places it: a blob shadow or a glow thrown onto the ground. The engine does not project
/// materials, so a projector draws nothing and only holds its material for the effects that fade it.
class Projector final : public Component {
public:
    Material* GetMaterial() const { return mMaterial.Get(); }
    void SetMaterial(Material* material) { mMaterial = material; }

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Projector() = default;

    Ref<Material> mMaterial;
};

}  // namespace engine
