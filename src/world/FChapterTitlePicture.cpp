/*
 * Builds a small textured quad and puts the chapter title's picture on it. The mesh, renderer and
 * material are made once, by Awake or by the first SetPicture, whichever runs first. TitleMaterial
 * then hands out the renderer's material, through which the picture is set and the whitening and
 * fading values can be changed.
 */
#include "world/FChapterTitlePicture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

namespace {

// The picture blended towards white by _WhiteAlpha, its coverage faded by _Alpha.
constexpr const char* cTitleFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Alpha;
uniform float _WhiteAlpha;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 picture = texture(_MainTex, vUV);
    fragColor = vec4(mix(picture.rgb, vec3(1.0), _WhiteAlpha), picture.a * _Alpha);
}
)";

}  // namespace

void FChapterTitlePicture::RegisterFactory() {
    engine::ComponentFactories::Add<FChapterTitlePicture>("FChapterTitlePicture");
}

// Looks the shader up by name first, so later quads reuse the one already made instead of
// compiling it again.
engine::Shader* FChapterTitlePicture::TitleShader() {
    if (auto* shader = engine::Shader::TryFind(cShaderName)) return shader;
    return engine::Shader::CreateWithStandardVertex(cShaderName, cTitleFragment, engine::BlendMode::Alpha).Get();
}

// The mesh doubles as the mark that the quad is built, so a second call changes nothing.
void FChapterTitlePicture::MakeQuad() {
    if (mMesh) return;
    constexpr float h = cQuadSide / 2.0f;
    mMesh = engine::Mesh::Create();
    mMesh->SetVertices({{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}});
    // The corners run in the same order as the vertices, from bottom left anticlockwise.
    mMesh->SetUV(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mMesh->SetColors(std::vector<engine::Color>(4, engine::Color::White()));
    mMesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* renderer = Go().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = Go().AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mMesh.Get());
    auto material = engine::Material::Create(TitleShader());
    material->SetFloat("_Alpha", 1.0f);
    // At 1 the mix yields pure white, so until this is lowered only the picture's coverage shows,
    // as white letters.
    material->SetFloat("_WhiteAlpha", 1.0f);
    renderer->SetMaterial(material.Get());
    renderer->SetSortingLayer(cSortingLayer);
    renderer->SetSortingOrder(cSortingOrder);
}

void FChapterTitlePicture::SetPicture(engine::Texture* picture) {
    MakeQuad();
    if (engine::Material* material = TitleMaterial()) material->SetMainTexture(picture);
}

engine::Material* FChapterTitlePicture::TitleMaterial() const {
    const auto* renderer = Go().GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace game
