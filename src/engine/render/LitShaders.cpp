/*
 * Holds the GLSL sources of the lit and shadow depth shaders and registers them. The lit vertex
 * stage passes world position and normal on, and the fragment stage sums ambient, up to four point
 * lights and the main light before multiplying by the surface colour. The depth shader writes the
 * encoding that the lit shader's Unpack reverses, so the two must change together. Uniform names
 * have to match those LitValue answers to.
 */
#include <string>

#include "engine/render/LitDraw.h"
#include "engine/render/Shader.h"

namespace engine::gl {
namespace {

// Location 7 must equal cNormalLocation. Normals go through the inverse transpose so that they
// stay perpendicular under uneven scaling: with x scaled by 2, a normal's x is halved, as the
// surface's slope demands. The result is not of unit length, so the fragment stage normalises it.
constexpr const char* cLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec2 aUV0;
layout(location = 7) in vec3 aNormal;
uniform mat4 _MatrixMVP;
uniform mat4 _ObjectToWorld;
uniform vec4 _MainTex_ST;
out vec4 vColor;
out vec4 vTint;
out vec2 vUV;
out vec3 vWorldPosition;
out vec3 vWorldNormal;
void main() {
    gl_Position = _MatrixMVP * vec4(aPosition, 1.0);
    vWorldPosition = (_ObjectToWorld * vec4(aPosition, 1.0)).xyz;
    vWorldNormal = transpose(inverse(mat3(_ObjectToWorld))) * aNormal;
    vColor = aColor;
    vTint = aTint;
    vUV = aUV0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

// Surface colour times ambient, the main light (unless shadowed) and the point lights, plus emission. Depth in
// the shadow map is encoded into three 8-bit channels; its clear colour, white, reads as farther than anything.
constexpr const char* cLitFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 _AmbientLight;
uniform mat4 _PointLightPositions;
uniform mat4 _PointLightColors;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform sampler2D _ShadowMap;
uniform mat4 _WorldToShadow;
uniform float _ReceivesShadow;
in vec4 vColor;
in vec4 vTint;
in vec2 vUV;
in vec3 vWorldPosition;
in vec3 vWorldNormal;
out vec4 fragColor;

const float cShadowBias = 0.004;

float Unpack(vec3 encoded) {
    return dot(encoded, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
}

float Shadow() {
    if (_ReceivesShadow < 0.5) return 1.0;
    vec4 at = _WorldToShadow * vec4(vWorldPosition, 1.0);
    if (any(lessThan(at.xyz, vec3(0.0))) || any(greaterThan(at.xyz, vec3(1.0)))) return 1.0;
    float nearest = Unpack(texture(_ShadowMap, at.xy).rgb);
    return at.z - cShadowBias > nearest ? 0.0 : 1.0;
}

vec3 PointLights(vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        float range = _PointLightPositions[i].w;
        if (range <= 0.0) continue;
        vec3 toLight = _PointLightPositions[i].xyz - vWorldPosition;
        float ratio = length(toLight) / range;
        float falloff = ratio < 1.0 ? (1.0 - ratio * ratio) * (1.0 - ratio * ratio) : 0.0;
        sum += _PointLightColors[i].rgb * falloff * max(dot(normal, normalize(toLight)), 0.0);
    }
    return sum;
}

void main() {
    vec4 surface = texture(_MainTex, vUV) * vColor * _Color;
    // A draw that gives no normal at all is lit as facing the camera.
    vec3 normal = dot(vWorldNormal, vWorldNormal) > 0.0 ? normalize(vWorldNormal) : vec3(0.0, 0.0, -1.0);
    vec3 light = _AmbientLight.rgb + PointLights(normal);
    if (_MainLightDirection.w > 0.5)
        light += _MainLightColor.rgb * max(dot(normal, _MainLightDirection.xyz), 0.0) * Shadow();
    vec3 c = surface.rgb * light + _EmissionColor.rgb + vTint.rgb;
    fragColor = vec4(min(c, vec3(1.0)), surface.a);
}
)";

// Each channel holds the fraction the one before it cannot, and subtracting the next channel's
// share avoids counting it twice. Depth 0.5 gives fractions of 0.5 throughout; red and green then
// become 0.5 - 0.5/255 = 127/255, which eight bits hold exactly. Unpack adds red + green/255 +
// blue/65025 and gets 0.5 back.
constexpr const char* cShadowDepthFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() {
    vec3 encoded = fract(gl_FragCoord.z * vec3(1.0, 255.0, 65025.0));
    encoded.xy -= encoded.yz / 255.0;
    fragColor = vec4(encoded, 1.0);
}
)";

// Both lit shaders share their sources and differ in blending and queue alone.
void RegisterLit(const char* name, BlendMode blend, int queue) {
    auto shader = Shader::Create(name, cLitVertex, cLitFragment, blend, queue);
    // The defaults are neutral: white multiplies by one and black adds nothing.
    shader->SetDefault("_Color", Color::White());
    shader->SetDefault("_EmissionColor", Color::Black());
    // IsLit reads this flag to decide whether a draw takes the scene's lights.
    shader->SetLit(true);
}

}  // namespace

void RegisterLitShaders() {
    RegisterLit("Engine/Lit", BlendMode::Opaque, RenderQueue::cGeometry);
    RegisterLit("Engine/LitTransparent", BlendMode::Alpha, RenderQueue::cTransparent);
    // Opaque blending matters here, since mixing encoded depths would yield meaningless values.
    // The shader is not marked lit, as it reads no lights.
    Shader::CreateWithStandardVertex(std::string(cShadowDepthShader), cShadowDepthFragment, BlendMode::Opaque,
                                     RenderQueue::cGeometry);
}

}  // namespace engine::gl
