/*
 * Builds the fragment shaders for dynamic glyph quads from one shared GLSL preamble plus a short
 * main per preset. Get maps a preset to its slot in a function-local static; Slot makes the shader
 * through Make on the first request and hands out the stored one afterwards. The Default and
 * Normal presets bypass the slots and get the ordinary ui2d shader. Get returns raw pointers while
 * the slots hold the references, so a pointer must be asked for again after Release.
 */
#include "text/FFontShaders.h"

#include <string>

#include "engine/render/Shader.h"
#include "ui2d/FShader.h"

namespace text {
namespace {

// Glyph pages hold coverage as alpha over white. Outside the glyph's own rectangle (vUV1 to vUV2) the page holds
// its neighbours, which must not show on the widened quad.
constexpr const char* cGlyphPreamble = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _OutlineColor;
uniform vec4 _ShadowColor;
in vec4 vColor;
in vec4 vTint;
in vec2 vUV;
in vec2 vUV1;
in vec2 vUV2;
in vec4 vUV3;
out vec4 fragColor;
float Coverage(vec2 uv) {
    if (uv.x < vUV1.x || uv.y < vUV1.y || uv.x > vUV2.x || uv.y > vUV2.y) return 0.0;
    return texture(_MainTex, uv).a;
}
// The strongest coverage within the outline's reach: eight steps along the glyph's two axes in the page.
float Around(vec2 uv) {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec2 along = normalize(vUV3.xy + vec2(1e-6)) * texel * 1.5 * length(vUV3.xy);
    vec2 across = normalize(vUV3.zw + vec2(1e-6)) * texel * 1.5 * length(vUV3.zw);
    float a = 0.0;
    a = max(a, Coverage(uv + along));
    a = max(a, Coverage(uv - along));
    a = max(a, Coverage(uv + across));
    a = max(a, Coverage(uv - across));
    a = max(a, Coverage(uv + along + across));
    a = max(a, Coverage(uv + along - across));
    a = max(a, Coverage(uv - along + across));
    a = max(a, Coverage(uv - along - across));
    return a;
}
vec4 Glyph(float coverage) {
    return vec4(min(vColor.rgb + vTint.rgb, vec3(1.0)), coverage * vColor.a);
}
// The glyph over its outline: where the glyph is faint the outline colour shows.
vec4 Outlined(vec2 uv) {
    float inner = Coverage(uv);
    float outer = max(inner, Around(uv));
    vec3 rgb = mix(_OutlineColor.rgb, min(vColor.rgb + vTint.rgb, vec3(1.0)), inner);
    return vec4(rgb, outer * vColor.a);
}
// Where a shadow two texels down and right of the glyph is read from. vUV3.xy points to the glyph's left in the
// page, vUV3.zw up: a pixel shows the shadow of what lies up-left.
vec2 ShadowUV() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    return vUV + (normalize(vUV3.xy + vec2(1e-6)) + normalize(vUV3.zw + vec2(1e-6))) * texel * 2.0;
}
// The front over a shadow of the given coverage in the shadow colour.
vec4 OverShadow(vec4 front, float coverage) {
    float shadow = coverage * _ShadowColor.a * vColor.a;
    float a = front.a + shadow * (1.0 - front.a);
    vec3 rgb = a > 0.0 ? (front.rgb * front.a + _ShadowColor.rgb * shadow * (1.0 - front.a)) / a : front.rgb;
    return vec4(rgb, a);
}
)";

// Each main is appended to the preamble, never used alone: GLSL wants the #version line first, and
// the functions called here are defined there.
constexpr const char* cPlain = R"(
void main() {
    fragColor = Glyph(Coverage(vUV));
}
)";

// Just beside a glyph, with own coverage 0 and a neighbouring sample of 1, Outlined gives the pure
// outline colour at the vertex alpha; where the glyph's own coverage is 1 the glyph colour wins.
constexpr const char* cOutline = R"(
void main() {
    fragColor = Outlined(vUV);
}
)";

// The outlined glyph over the shadow of glyph and outline.
constexpr const char* cOutlineShadow = R"(
void main() {
    vec2 shadowUV = ShadowUV();
    fragColor = OverShadow(Outlined(vUV), max(Coverage(shadowUV), Around(shadowUV)));
}
)";

// The plain glyph over its own shadow.
constexpr const char* cShadow = R"(
void main() {
    fragColor = OverShadow(Glyph(Coverage(vUV)), Coverage(ShadowUV()));
}
)";

// An empty slot means that the shader has not been made yet, or was dropped by Release.
struct Shaders {
    engine::Ref<ui2d::FShader> plain;
    engine::Ref<ui2d::FShader> outline;
    engine::Ref<ui2d::FShader> outlineShadow;
    engine::Ref<ui2d::FShader> shadow;
};

// A function-local static is built on first use, so it does not depend on the order in which
// globals of other sources are initialised.
Shaders& TheShaders() {
    static Shaders shaders;
    return shaders;
}

// Both colour defaults are set for every preset, even where the chosen main does not read them,
// because the uniforms are declared in the shared preamble.
engine::Ref<ui2d::FShader> Make(const char* name, const char* main) {
    engine::Ref<engine::Shader> shader = engine::Shader::CreateWithStandardVertex(
        name, std::string(cGlyphPreamble) + main, engine::BlendMode::Alpha, engine::RenderQueue::cTransparent);
    shader->SetDefault("_OutlineColor", engine::Color::Black());
    shader->SetDefault("_ShadowColor", engine::Color::Black());
    return ui2d::FShader::Create(name, shader.Get());
}

// The slot is taken by reference so that the new shader stays in Shaders; a copy would make a new
// one on each request.
ui2d::FShader* Slot(engine::Ref<ui2d::FShader>& slot, const char* name, const char* main) {
    if (!slot) slot = Make(name, main);
    return slot.Get();
}

}  // namespace

ui2d::FShader* FFontShaders::Get(FFontShader preset) {
    Shaders& shaders = TheShaders();
    switch (preset) {
        case FFontShader::DynamicFont: return Slot(shaders.plain, cDynamicFontShaderName, cPlain);
        case FFontShader::DynamicFontOutline: return Slot(shaders.outline, cDynamicFontOutlineShaderName, cOutline);
        case FFontShader::DynamicFontOutlineShadow:
            return Slot(shaders.outlineShadow, cDynamicFontOutlineShadowShaderName, cOutlineShadow);
        case FFontShader::DynamicFontShadow: return Slot(shaders.shadow, cDynamicFontShadowShaderName, cShadow);
        // These presets are listed instead of a default label, so a compiler can warn when a new
        // preset is left out of the switch.
        case FFontShader::Default:
        case FFontShader::Normal: break;
    }
    return ui2d::FShader::Normal();
}

void FFontShaders::Release() {
    // Assigning an empty Shaders drops the references of all four slots, and the next Get for a
    // preset makes its shader anew.
    TheShaders() = {};
}

}  // namespace text
