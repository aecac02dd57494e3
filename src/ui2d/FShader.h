#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace ui2d {

/// A way of drawing interface quads: an engine shader or a ready material, with a number that, together with the
/// atlas, decides which quads may share a render layer.
class FShader final : public engine::Object {
public:
    static engine::Ref<FShader> Create(std::string name, engine::Shader* shader);
    static engine::Ref<FShader> Create(std::string name, engine::Material* customMaterial);

    int Index = 0;
    std::string Name;
    engine::Ref<engine::Shader> Shader;
    engine::Ref<engine::Material> CustomMaterial;
    /// A custom material is copied per layer with the layer's atlas texture.
    bool UpdateCustomMaterialWithAtlas = false;

    /// Quads tinted by vertex colour and an additive tint, straight alpha.
    static FShader* Normal();
    static FShader* DefaultShader() { return Normal(); }
    /// The same, added onto what lies below.
    static FShader* Additive();
    /// Forgets the presets; for shut-down and tests.
    static void ReleasePresets();

    static constexpr const char* cNormalShaderName = "Wrenfield/UI/WFDUIDefault";
    static constexpr const char* cAdditiveShaderName = "Wrenfield/UI/WFDUIAdditive";

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FShader() = default;
    static inline int NextShaderIndex = 0;
};

}  // namespace ui2d
