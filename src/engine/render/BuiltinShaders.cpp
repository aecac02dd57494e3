/*
 * Holds the GLSL sources of the engine's built-in shaders and registers them by name. Most are a
 * fragment `main()` joined to a common preamble and paired with the standard vertex program; the
 * projector brings both programs whole. `Shader::RegisterBuiltins` creates them once, each with
 * its blend mode and render queue, and has the lit shaders registered along with them.
 */
#include "engine/render/Shader.h"

#include "engine/render/LitDraw.h"

#include <string>

namespace engine {
namespace {

// GLSL ES wants `#version` at the very start, so the text begins right after the opening
// parenthesis, with no line break before it. The outputs `vColor`, `vTint` and `vUV` must keep the
// names and types that the fragment preamble declares, or the programs will not link.
constexpr const char* cVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec2 aUV0;
layout(location = 4) in vec2 aUV1;
layout(location = 5) in vec2 aUV2;
layout(location = 6) in vec4 aUV3;
uniform mat4 _MatrixMVP;
uniform vec4 _MainTex_ST;
out vec4 vColor;
out vec4 vTint;
out vec2 vUV;
out vec2 vUV1;
out vec2 vUV2;
out vec4 vUV3;
void main() {
    gl_Position = _MatrixMVP * vec4(aPosition, 1.0);
    vColor = aColor;
    vTint = aTint;
    // Under the material's scale (xy) and offset (zw) of _MainTex, here rather than per fragment, where a plain
    // read of the interpolated coordinate keeps software rasterizers on their fast path.
    vUV = aUV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    vUV1 = aUV1;
    vUV2 = aUV2;
    vUV3 = aUV3;
}
)";

// What every built-in fragment program declares; each adds only its main().
constexpr const char* cFragmentPreamble = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 vColor;
in vec4 vTint;
in vec2 vUV;
out vec4 fragColor;
)";

// Texture times vertex colour and _Color, then the additive tint, weighted by coverage.
constexpr const char* cSprite = R"(
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
    c.rgb = min(c.rgb + vTint.rgb, vec3(1.0));
    fragColor = c;
}
)";

// For textures whose colours are already multiplied by their alpha; the vertex colour fades them as a whole.
constexpr const char* cSpritePremultiplied = R"(
void main() {
    vec4 tint = vColor * _Color;
    vec4 c = texture(_MainTex, vUV) * vec4(tint.rgb * tint.a, tint.a);
    c.rgb = min(c.rgb + vTint.rgb * c.a, vec3(c.a));
    fragColor = c;
}
)";

// Alpha is written as 1 whatever the texture, vertex colour or `_Color` hold, and the additive
// tint is not used. A texel red of 0.8 under a vertex red of 0.5 and a white `_Color` gives 0.4.
constexpr const char* cUnlitTexture = R"(
void main() {
    fragColor = vec4(texture(_MainTex, vUV).rgb * vColor.rgb * _Color.rgb, 1.0);
}
)";

// Reads neither the texture nor the vertex colour; the alpha of `_Color` is ignored too.
constexpr const char* cUnlitColor = R"(
void main() {
    fragColor = vec4(_Color.rgb, 1.0);
}
)";

// A see-through solid of one colour, as debug volumes are drawn.
constexpr const char* cTransparentColor = R"(
void main() {
    fragColor = _Color;
}
)";

// Keeps the texture's alpha and leaves `_Color` out, so setting that colour on a material changes
// nothing here.
constexpr const char* cBlit = R"(
void main() {
    fragColor = texture(_MainTex, vUV) * vColor;
}
)";

// A projector's: the receiver's position as the camera draws it, and as the projector sees it (`_Projector`).
constexpr const char* cProjectorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 _MatrixMVP;
uniform mat4 _ObjectToWorld;
uniform mat4 _Projector;
out vec4 vProjected;
void main() {
    gl_Position = _MatrixMVP * vec4(aPosition, 1.0);
    vProjected = _Projector * _ObjectToWorld * vec4(aPosition, 1.0);
}
)";

// Nothing outside the projector's volume; inside, the texture over its cross-section.
constexpr const char* cProjectorFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
in vec4 vProjected;
out vec4 fragColor;
void main() {
    if (vProjected.w <= 0.0) discard;
    vec3 inside = vProjected.xyz / vProjected.w;
    if (any(greaterThan(abs(inside), vec3(1.0)))) discard;
    vec2 uv = (inside.xy * 0.5 + 0.5) * _MainTex_ST.xy + _MainTex_ST.zw;
    fragColor = texture(_MainTex, uv) * _Color;
}
)";

// For fragment texts that hold only `main()`: the preamble goes in front, so a text with its own
// `#version` cannot pass through here. White is the neutral default, since the programs multiply
// by `_Color` and white leaves the other factors as they are.
Ref<Shader> Register(const char* name, const char* fragmentMain, BlendMode blend, int queue) {
    auto shader = Shader::CreateWithStandardVertex(name, std::string(cFragmentPreamble) + fragmentMain, blend, queue);
    shader->SetDefault("_Color", Color::White());
    return shader;
}

}  // namespace

const char* Shader::StandardVertexSource() {
    return cVertex;
}

// Both strings are moved on; the vertex source is the same text that `StandardVertexSource` gives
// out.
Ref<Shader> Shader::CreateWithStandardVertex(std::string name, std::string fragmentSource, BlendMode blend, int queue) {
    return Create(std::move(name), cVertex, std::move(fragmentSource), blend, queue);
}

void Shader::RegisterBuiltins() {
    if (sBuiltinsRegistered) return;
    // Set before the first shader is made, so a call that arrives during registration returns at
    // once instead of registering twice.
    sBuiltinsRegistered = true;
    Register("Engine/Sprite", cSprite, BlendMode::Alpha, RenderQueue::cTransparent)->SetAlphaFromInputs(true);
    // Shares its fragment text with Engine/Sprite, so an edit to `cSprite` changes both; only the
    // blend mode and the alpha flag differ.
    Register("Engine/SpriteAdditive", cSprite, BlendMode::Additive, RenderQueue::cTransparent);
    Register("Engine/SpritePremultiplied", cSpritePremultiplied, BlendMode::Premultiplied, RenderQueue::cTransparent)
        ->SetAlphaFromInputs(true);
    Register("Engine/UnlitTexture", cUnlitTexture, BlendMode::Opaque, RenderQueue::cGeometry);
    Register("Engine/UnlitColor", cUnlitColor, BlendMode::Opaque, RenderQueue::cGeometry);
    Register("Engine/TransparentColor", cTransparentColor, BlendMode::Alpha, RenderQueue::cTransparent);
    Register("Engine/Blit", cBlit, BlendMode::Opaque, RenderQueue::cOverlay);
    gl::RegisterLitShaders();
    // Goes through `Create` because it has its own vertex program, so the white `_Color` that
    // `Register` would give is set here.
    Create("Engine/Projector", cProjectorVertex, cProjectorFragment, BlendMode::Alpha, RenderQueue::cTransparent)
        ->SetDefault("_Color", Color::White());
}

}  // namespace engine
