#include "ui2d/FShader.h"

namespace ui2d {

namespace {

// The texture in the vertex colour, plus the additive tint (its alpha is ignored). One-channel textures read
// white with their coverage as alpha, so glyph pages draw in the sprite's colour.
constexpr const char* cSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec4 vColor;
in vec4 vTint;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, vUV) * vColor;
    fragColor = vec4(texel.rgb + vTint.rgb * texel.a, texel.a);
}
)";

struct Presets {
    engine::Ref<FShader> normal;
    engine::Ref<FShader> additive;
};

Presets& ThePresets() {
    static Presets presets;
    return presets;
}

engine::Shader* SpriteShader(const char* name, engine::BlendMode blend) {
    engine::Ref<engine::Shader> shader =
        engine::Shader::CreateWithStandardVertex(name, cSpriteFragment, blend, engine::RenderQueue::cTransparent);
    // Its alpha is the texture's times the vertex colour's: opaque sprites need no blending.
    shader->SetAlphaFromInputs(true);
    return shader.Get();
}

void MakePresets() {
    Presets& presets = ThePresets();
    if (presets.normal) return;
    presets.normal = FShader::Create("Normal", SpriteShader(FShader::cNormalShaderName, engine::BlendMode::Alpha));
    presets.additive =
        FShader::Create("Additive", SpriteShader(FShader::cAdditiveShaderName, engine::BlendMode::Additive));
}

}  // namespace

engine::Ref<FShader> FShader::Create(std::string name, engine::Shader* shader) {
    engine::Ref<FShader> entry = engine::Make<FShader>();
    entry->Index = NextShaderIndex++;
    entry->Name = std::move(name);
    entry->Shader = shader;
    return entry;
}

engine::Ref<FShader> FShader::Create(std::string name, engine::Material* customMaterial) {
    engine::Ref<FShader> entry = engine::Make<FShader>();
    entry->Index = NextShaderIndex++;
    entry->Name = std::move(name);
    entry->CustomMaterial = customMaterial;
    entry->Shader = customMaterial ? customMaterial->GetShader() : nullptr;
    return entry;
}

FShader* FShader::Normal() {
    MakePresets();
    return ThePresets().normal.Get();
}

FShader* FShader::Additive() {
    MakePresets();
    return ThePresets().additive.Get();
}

void FShader::ReleasePresets() {
    ThePresets() = {};
}

}  // namespace ui2d
