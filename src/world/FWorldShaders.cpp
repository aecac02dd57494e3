#include "world/FWorldShaders.h"

#include <string>

#include "engine/render/Shader.h"

namespace game {

namespace {

// Only the texture's coverage survives: the sprite becomes a flat shape in its vertex colour.
constexpr const char* cFlashFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main() {
    float coverage = texture(_MainTex, vUV).a;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

engine::Shader* FWorldShaders::Find(std::string_view name) {
    if (engine::Shader* shader = engine::Shader::TryFind(name)) return shader;
    if (name != cFlash) return nullptr;
    return engine::Shader::CreateWithStandardVertex(std::string(cFlash), cFlashFragment).Get();
}

}  // namespace game
