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

// Every block of the finished picture takes the colour of its bottom-left pixel; a block of 1 keeps the picture.
constexpr const char* cPixelateFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform float _PixelateX;
uniform float _PixelateY;
out vec4 fragColor;
void main() {
    vec2 block = vec2(max(_PixelateX, 1.0), max(_PixelateY, 1.0));
    vec2 pixel = floor(gl_FragCoord.xy / block) * block + 0.5;
    fragColor = texture(_MainTex, pixel / vec2(textureSize(_MainTex, 0)));
}
)";

}  // namespace

engine::Shader* FWorldShaders::Find(std::string_view name) {
    if (engine::Shader* shader = engine::Shader::TryFind(name)) return shader;
    if (name == cFlash) return engine::Shader::CreateWithStandardVertex(std::string(cFlash), cFlashFragment).Get();
    if (name == cPixelate)
        return engine::Shader::CreateWithStandardVertex(std::string(cPixelate), cPixelateFragment,
                                                        engine::BlendMode::Opaque)
            .Get();
    return nullptr;
}

}  // namespace game
