#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/GlApi.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/LitDraw.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine::gl {
namespace {

/// Room left around the casters and receivers, in world units, so that none lies on the map's edge.
constexpr float cMargin = 0.5f;

bool Casts(const DrawList::Item& item) {
    return item.renderer && item.renderer->CastShadows &&
           item.material->RenderQueueValue() < RenderQueue::cTransparentQueueStart;
}

bool Receives(const DrawList::Item& item) {
    return item.renderer && item.renderer->ReceiveShadows && IsLit(*item.material);
}

void Grow(Bounds& box, const Bounds& more, bool& empty) {
    box.min = empty ? more.min : glm::min(box.min, more.min);
    box.max = empty ? more.max : glm::max(box.max, more.max);
    empty = false;
}

// The main light's view of the box: looking along the light's direction, an orthographic box fitted around it.
DrawMatrices LightView(Vector3 direction, const Bounds& box) {
    const Vector3 centre = box.Center();
    const float radius = glm::length(box.Size()) * 0.5f + cMargin;
    const Vector3 up = std::abs(direction.y) < 0.99f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    const Matrix4 view = glm::lookAt(centre - direction * radius, centre, up);
    Vector3 low(0.0f), high(0.0f);
    for (int corner = 0; corner < cBoxCorners; ++corner) {
        const Vector3 seen(view * Vector4(BoxCorner(box, corner), 1.0f));
        low = corner == 0 ? seen : glm::min(low, seen);
        high = corner == 0 ? seen : glm::max(high, seen);
    }
    // View space looks along -z: the nearest point has the greatest z.
    const Matrix4 projection = glm::ortho(low.x - cMargin, high.x + cMargin, low.y - cMargin, high.y + cMargin,
                                          -high.z - cMargin, -low.z + cMargin);
    return {view, projection};
}

Material& DepthMaterial() {
    // Shared per shader name; released with the other shared materials.
    return *Material::Shared(cShadowDepthShader);
}

}  // namespace

bool RenderShadowMap(const DrawList& list, SceneLights& lights, Ref<RenderTexture>& map) {
    const int size = Lighting::ShadowMapSize(Screen::QualityLevel());
    const auto& items = list.Items();
    Bounds box;
    bool empty = true, anyCaster = false, anyReceiver = false;
    for (const DrawList::Item& item : items) {
        const bool casts = Casts(item), receives = Receives(item);
        if (casts || receives) Grow(box, WorldBounds(list, item), empty);
        anyCaster = anyCaster || casts;
        anyReceiver = anyReceiver || receives;
    }
    if (size == 0 || !lights.main || !anyCaster || !anyReceiver || !Material::Shared(cShadowDepthShader)) {
        map = nullptr;
        return false;
    }
    if (!map || map->Width() != size) {
        map = RenderTexture::Create(size, size, "ShadowMap");
        map->SetFilter(FilterMode::Point);
        map->SetWrap(WrapMode::Clamp);
    }
    // A map that cannot be drawn into leaves the receivers unshadowed; the target may have changed all the same.
    if (!map->BindAsTarget()) return true;

    const DrawMatrices matrices = LightView(lights.main->Direction(), box);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Material& depth = DepthMaterial();
    for (const DrawList::Item& item : items) {
        if (!Casts(item)) continue;
        if (item.mesh) {
            DrawMesh(*item.mesh, depth, item.model, matrices);
        } else {
            DrawQuads(list.QuadVertices().data() + item.firstQuadVertex, item.quadVertexCount, depth, nullptr,
                      matrices);
        }
    }
    // Clip space [-1, 1] to the map's [0, 1].
    const Matrix4 toTexture = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0.5f)), Vector3(0.5f));
    lights.shadowMap = map.Get();
    lights.worldToShadow = toTexture * matrices.projection * matrices.view;
    return true;
}

}  // namespace engine::gl
