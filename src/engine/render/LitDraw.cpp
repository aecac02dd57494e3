/*
 * Turns the scene's lights into the uniform values of a single draw. GatherLights sorts the active
 * lights into point lights and one main light, and LightsFor weighs them against a draw's world
 * box and fills a LitDraw, from which LitValue answers by uniform name. The shadow fields of
 * SceneLights are copied by LightsFor, so they have to be filled before it runs. WorldBounds
 * supplies such a box from a draw list item, and BindNormals or UseDefaultNormal sets the normal
 * input that the lit shaders read.
 */
#include "engine/render/LitDraw.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

int Lighting::ShadowMapSize(int qualityLevel) {
    constexpr int cSizes[] = {0, 512, 1024, 2048};
    constexpr int cLast = static_cast<int>(std::size(cSizes)) - 1;
    // Out-of-range levels take the nearest entry: -1 gives 0 and 7 gives 2048.
    return cSizes[std::clamp(qualityLevel, 0, cLast)];
}

}  // namespace engine

namespace engine::gl {
namespace {

/// Where a mesh without normals faces: towards the cameras, which look along +z.
constexpr Vector3 cDefaultNormal{0.0f, 0.0f, -1.0f};

// A negative intensity counts as zero, so a light cannot subtract colour. The colour's own alpha
// is ignored.
Vector4 Scaled(Color colour, float intensity) {
    const float strength = std::max(intensity, 0.0f);
    return {colour.r * strength, colour.g * strength, colour.b * strength, 1.0f};
}

/// The light's falloff at a distance: 1 at the light, smoothly down to 0 at its range.
float Falloff(float distance, float range) {
    // A range of zero has to leave here, before it becomes a divisor.
    if (range <= 0.0f || distance >= range) return 0.0f;
    const float ratio = distance / range;
    // At distance 5 of range 10 the ratio is 0.5, this is 0.75 and the result 0.5625. The lit
    // fragment shader uses the same curve, so change both together.
    const float remaining = 1.0f - ratio * ratio;
    return remaining * remaining;
}

// Clamping the point into the box gives the box's nearest point; a point inside is its own
// nearest, at distance 0.
float DistanceToBox(Vector3 point, const Bounds& box) {
    return glm::length(point - glm::clamp(point, box.min, box.max));
}

struct Reaching {
    const Light* light = nullptr;
    float strength = 0.0f;
};

}  // namespace

bool IsLit(const Material& material) {
    const Shader* shader = material.GetShader();
    return shader && shader->Lit();
}

SceneLights GatherLights() {
    SceneLights lights;
    for (const Light* light : Light::All()) {
        if (!light->IsActiveAndEnabled()) continue;
        if (light->Type == LightType::Point) {
            // Every type other than Point competes for main light. The comparison is strict, so
            // the first of equally intense lights stays.
            lights.points.push_back(light);
        } else if (!lights.main || light->Intensity > lights.main->Intensity) {
            lights.main = light;
        }
    }
    return lights;
}

LitDraw LightsFor(const SceneLights& lights, const Renderer* renderer, const Bounds& worldBounds) {
    LitDraw draw;
    Color ambient = Lighting::Ambient();
    // Probes are sampled at the renderer's position, not at the centre of its bounds; without a
    // result the scene's ambient stays.
    if (renderer && renderer->UseLightProbes)
        if (const auto probed = LightProbeGroup::AmbientAt(renderer->Go().Position())) ambient = *probed;
    draw.ambient = {ambient.r, ambient.g, ambient.b, 1.0f};

    std::vector<Reaching> reaching;
    for (const Light* light : lights.points) {
        const Vector3 at = light->Go().Position();
        // Measuring to the box rather than its centre keeps a light that reaches just one corner
        // of a large mesh.
        const float strength = std::max(light->Intensity, 0.0f) * Falloff(DistanceToBox(at, worldBounds), light->Range);
        if (strength > 0.0f) reaching.push_back({light, strength});
    }
    // The stable sort leaves equally strong lights in gathering order, so the choice among them
    // does not depend on the sort.
    std::stable_sort(reaching.begin(), reaching.end(),
                     [](const Reaching& a, const Reaching& b) { return a.strength > b.strength; });
    // The matrices have four columns and the shader loops over four, so cMaxPointLights must not
    // exceed that. Unused columns stay zero, and the shader skips a range of zero.
    const auto count = std::min<std::size_t>(reaching.size(), Lighting::cMaxPointLights);
    for (std::size_t i = 0; i < count; ++i) {
        const Light& light = *reaching[i].light;
        const auto column = static_cast<glm::length_t>(i);
        draw.pointPositions[column] = Vector4(light.Go().Position(), light.Range);
        draw.pointColours[column] = Scaled(light.LightColor, light.Intensity);
    }

    if (lights.main) {
        // Negated because the shader wants the direction towards the light; w = 1 tells it that a
        // main light exists.
        draw.mainDirection = Vector4(-lights.main->Direction(), 1.0f);
        draw.mainColour = Scaled(lights.main->LightColor, lights.main->Intensity);
    }
    draw.shadowMap = lights.shadowMap;
    draw.worldToShadow = lights.worldToShadow;
    draw.receivesShadow = lights.shadowMap && renderer && renderer->ReceiveShadows;
    return draw;
}

std::optional<ShaderValue> LitValue(std::string_view name, const LitDraw& draw) {
    if (name == "_AmbientLight") return draw.ambient;
    if (name == "_PointLightPositions") return draw.pointPositions;
    if (name == "_PointLightColors") return draw.pointColours;
    if (name == "_MainLightDirection") return draw.mainDirection;
    if (name == "_MainLightColor") return draw.mainColour;
    if (name == "_WorldToShadow") return draw.worldToShadow;
    if (name == "_ReceivesShadow") return draw.receivesShadow ? 1.0f : 0.0f;
    // Without a shadow map this name also ends in nullopt, so a null texture is not handed out.
    if (name == "_ShadowMap" && draw.shadowMap) return Ref<Texture>(draw.shadowMap);
    return std::nullopt;
}

// Corner 5 is binary 101: greater x, lesser y, greater z.
Vector3 BoxCorner(const Bounds& box, int corner) {
    return {(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
            (corner & 4) ? box.max.z : box.min.z};
}

Bounds WorldBounds(const DrawList& list, const DrawList::Item& item) {
    Bounds box;
    bool first = true;
    const auto add = [&](Vector3 point) {
        // The first point replaces the zero box; otherwise the origin would be inside every
        // result.
        box.min = first ? point : glm::min(box.min, point);
        box.max = first ? point : glm::max(box.max, point);
        first = false;
    };
    if (item.mesh) {
        const Bounds& local = item.mesh->GetBounds();
        // After a rotation any corner may be the outermost, so all eight are transformed. The
        // result encloses the mesh but can be larger than it.
        for (int corner = 0; corner < cBoxCorners; ++corner)
            add(Vector3(item.model * Vector4(BoxCorner(local, corner), 1.0f)));
        return box;
    }
    // Quad positions are used without the model matrix, so they must already be in world space.
    const Vertex* vertices = list.QuadVertices().data() + item.firstQuadVertex;
    for (std::uint32_t i = 0; i < item.quadVertexCount; ++i) add(vertices[i].position);
    return box;
}

void BindNormals(Mesh& mesh) {
    if (!mesh.BindNormalBuffer()) {
        UseDefaultNormal();
        return;
    }
    glEnableVertexAttribArray(cNormalLocation);
    // The pointer call records the array buffer bound at that moment, so it has to follow
    // BindNormalBuffer. That buffer stays bound afterwards.
    glVertexAttribPointer(cNormalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
}

void UseDefaultNormal() {
    // With the array disabled, GL feeds every vertex the constant set below.
    glDisableVertexAttribArray(cNormalLocation);
    glVertexAttrib4f(cNormalLocation, cDefaultNormal.x, cDefaultNormal.y, cDefaultNormal.z, 0.0f);
}

}  // namespace engine::gl
