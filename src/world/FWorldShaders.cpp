#include "world/FWorldShaders.h"

#include <string>

#include "engine/render/Shader.h"

namespace game {

namespace {

constexpr const char* cFragmentPreamble = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 vColor;
in vec4 vTint;
in vec2 vUV;
out vec4 fragColor;
)";

constexpr const char* cDefaultMain = R"(
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
    c.rgb = min(c.rgb + vTint.rgb, vec3(1.0));
    fragColor = c;
}
)";

// Only the texture's coverage survives: the sprite becomes a flat shape in its vertex colour.
constexpr const char* cFlashMain = R"(
void main() {
    float coverage = texture(_MainTex, vUV).a;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

engine::Shader* FWorldShaders::Find(std::string_view name) {
    if (engine::Shader* shader = engine::Shader::TryFind(name)) return shader;
    const char* main = name == cDefault ? cDefaultMain : name == cFlash ? cFlashMain : nullptr;
    if (!main) return nullptr;
    auto shader = engine::Shader::CreateWithStandardVertex(std::string(name), std::string(cFragmentPreamble) + main);
    shader->SetDefault("_Color", engine::Color::White());
    return shader.Get();
}

}  // namespace game
