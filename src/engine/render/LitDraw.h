#pragma once
// Internal to the engine's rendering sources: what the camera gathers of the scene's lights for one render, and
// what it hands each lit draw.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {
class Light;
class Renderer;
class RenderTexture;
}  // namespace engine

namespace engine::gl {

/// The scene's lights as one camera render finds them, and the main light's shadow map when it made one.
struct SceneLights {
    std::vector<const Light*> points;
    const Light* main = nullptr;
    Texture* shadowMap = nullptr;
    /// World space to the shadow map's [0, 1] cube (texture coordinates and depth).
    Matrix4 worldToShadow{1.0f};
};

/// The uniform values of one lit draw.
struct LitDraw {
    Vector4 ambient{0.0f};
    /// Column i: point light i's position (xyz) and range (w; 0 where there is no light i).
    Matrix4 pointPositions{0.0f};
    /// Column i: point light i's colour times its intensity.
    Matrix4 pointColours{0.0f};
    /// Towards the main light (xyz); w is 1 when there is one.
    Vector4 mainDirection{0.0f};
    Vector4 mainColour{0.0f};
    Texture* shadowMap = nullptr;
    Matrix4 worldToShadow{1.0f};
    bool receivesShadow = false;
};

/// The shader that draws casters into the shadow map.
constexpr std::string_view cShadowDepthShader = "Engine/ShadowDepth";
/// Vertex input location of the normal, read by lit shaders only.
constexpr unsigned cNormalLocation = 7;

/// Whether drawing with the material takes the scene's lights.
bool IsLit(const Material& material);
/// The enabled lights of the scene.
SceneLights GatherLights();
/// What a draw of the renderer (null: none, so the scene's ambient and no shadow) over world bounds is lit by.
LitDraw LightsFor(const SceneLights& lights, const Renderer* renderer, const Bounds& worldBounds);
/// The engine's value for a lighting uniform of that name, or none when it is not one.
std::optional<ShaderValue> LitValue(std::string_view name, const LitDraw& draw);
constexpr int cBoxCorners = 8;
/// Corner 0 to 7 of a box: bit 0 picks the greater x, bit 1 y, bit 2 z.
Vector3 BoxCorner(const Bounds& box, int corner);
/// The world-space box around what the item draws.
Bounds WorldBounds(const DrawList& list, const DrawList::Item& item);

/// Points the normal input at the mesh's normals, or at the one normal facing the camera when it has none.
void BindNormals(Mesh& mesh);
/// The normal input reads the one normal facing the camera again (quads and meshes without normals).
void UseDefaultNormal();

/// Draws the list's shadow casters into the camera's shadow map from the main light, when the quality level,
/// the lights and the list ask for one (a caster and a receiver among its draws); fills
/// `lights.shadowMap` and `worldToShadow`. True when it changed the bound target, which the caller binds again.
bool RenderShadowMap(const DrawList& list, SceneLights& lights, Ref<RenderTexture>& map);

/// Registers "Engine/Lit", "Engine/LitTransparent" and the shadow map's own depth shader.
void RegisterLitShaders();

}  // namespace engine::gl
