#include "engine/render/Camera.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlApi.h"
#include "engine/render/LitDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* gCurrent = nullptr;

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

PixelBox ToPixels(const Rect& rect) {
    const int x0 = static_cast<int>(std::floor(rect.x + 0.5f)), y0 = static_cast<int>(std::floor(rect.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(rect.XMax() + 0.5f));
    const int y1 = static_cast<int>(std::floor(rect.YMax() + 0.5f));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool DrawsBefore(const DrawList::Item& a, const DrawList::Item& b) {
    const bool aOpaque = a.queue < RenderQueue::cTransparentQueueStart;
    const bool bOpaque = b.queue < RenderQueue::cTransparentQueueStart;
    if (aOpaque != bOpaque) return aOpaque;
    if (aOpaque) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;  // nearest first: fewer overdrawn pixels
        return a.sequence < b.sequence;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance > b.distance;  // farthest first, so nearer covers it
    return a.sequence < b.sequence;
}

constexpr int cCorners = 4;
/// How far (in pixels) a corner may lie from its box's corner and still count as on it.
constexpr float cCornerSlack = 1.0f / 16.0f;
/// A pixel is drawn when its centre is covered.
constexpr float cPixelCentre = 0.5f;

// Whether the quad's corners, seen through `toClip`, make a box on screen over every pixel of the clip box.
bool CoversBox(const Vector3 (&corners)[cCorners], const Matrix4& toClip, const PixelBox& viewport,
               const PixelBox& clip) {
    Vector2 pixels[cCorners];
    for (int i = 0; i < cCorners; ++i) {
        const Vector4 clipped = toClip * Vector4(corners[i], 1.0f);
        // Beyond the near or the far plane, a part of it is cut away.
        if (!(clipped.w > 0.0f) || std::abs(clipped.z) > clipped.w) return false;
        const Vector2 ndc = Vector2(clipped) / clipped.w;
        pixels[i] = {static_cast<float>(viewport.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport.width),
                     static_cast<float>(viewport.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(viewport.height)};
    }
    Vector2 low = pixels[0], high = pixels[0];
    for (const Vector2 pixel : pixels) {
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // Each corner on a different corner of the box: the quad is the box itself.
    unsigned cornersSeen = 0;
    for (const Vector2 pixel : pixels) {
        const bool left = std::abs(pixel.x - low.x) <= cCornerSlack, right = std::abs(pixel.x - high.x) <= cCornerSlack;
        const bool bottom = std::abs(pixel.y - low.y) <= cCornerSlack, top = std::abs(pixel.y - high.y) <= cCornerSlack;
        if (left == right || bottom == top) return false;
        cornersSeen |= 1u << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    constexpr unsigned cEveryCorner = 0xFu;
    // The box less the slack holds every pixel centre of the clip box.
    return cornersSeen == cEveryCorner && low.x + cCornerSlack < static_cast<float>(clip.x) + cPixelCentre &&
           low.y + cCornerSlack < static_cast<float>(clip.y) + cPixelCentre &&
           high.x - cCornerSlack > static_cast<float>(clip.x + clip.width) - cPixelCentre &&
           high.y - cCornerSlack > static_cast<float>(clip.y + clip.height) - cPixelCentre;
}

// Whether one opaque quad of the item covers the whole clip box, hiding whatever was drawn there before it.
bool HidesClipBox(const DrawList& list, const DrawList::Item& item, const gl::DrawMatrices& matrices,
                  const PixelBox& viewport, const PixelBox& clip) {
    Texture* picture = gl::OpaqueInputsPicture(*item.material, item.texture);
    if (!picture) return false;
    const Matrix4 toClip = matrices.projection * matrices.view * item.model;
    Vector3 corners[cCorners];
    Vector2 uvs[cCorners];
    float alphas[cCorners];
    const auto covers = [&] {
        return CoversBox(corners, toClip, viewport, clip) && gl::CornersAreOpaque(*picture, uvs, alphas);
    };
    if (!item.mesh) {
        const Vertex* vertices = list.QuadVertices().data() + item.firstQuadVertex;
        for (std::uint32_t first = 0; first + cCorners <= item.quadVertexCount; first += cCorners) {
            for (int corner = 0; corner < cCorners; ++corner) {
                corners[corner] = vertices[first + corner].position;
                uvs[corner] = vertices[first + corner].uv0;
                alphas[corner] = vertices[first + corner].color.a;
            }
            if (covers()) return true;
        }
        return false;
    }
    const Mesh& mesh = *item.mesh;
    const auto count = static_cast<std::size_t>(mesh.VertexCount());
    if (mesh.Topology() != MeshTopology::Triangles || mesh.Colors().size() != count || mesh.UV(0).size() != count)
        return false;
    // Quads as the engine and the interface lay them out: two triangles (a, b, c) and (a, c, d).
    const auto& indices = mesh.Triangles();
    constexpr std::size_t cQuadIndices = 6;
    for (std::size_t first = 0; first + cQuadIndices <= indices.size(); first += cQuadIndices) {
        const std::uint32_t* quad = indices.data() + first;
        const bool isQuad = quad[3] == quad[0] && quad[4] == quad[2];
        const std::uint32_t order[cCorners] = {quad[0], quad[1], quad[2], quad[5]};
        if (!isQuad || *std::max_element(std::begin(order), std::end(order)) >= count) continue;
        for (int corner = 0; corner < cCorners; ++corner) {
            corners[corner] = mesh.Vertices()[order[corner]];
            uvs[corner] = mesh.UV(0)[order[corner]];
            alphas[corner] = mesh.Colors()[order[corner]].a;
        }
        if (covers()) return true;
    }
    return false;
}

bool WritesDepth(const DrawList::Item& item) {
    return item.material->DepthTest() && item.material->DepthWrite();
}

// The first item of the sorted list that shows: the last that hides the whole clip box under opaque pixels, when
// nothing before it leaves depth for what comes after (else the first).
std::size_t FirstShownItem(const DrawList& list, const std::vector<DrawList::Item>& items,
                           const gl::DrawMatrices& matrices, const PixelBox& viewport, const PixelBox& clip,
                           bool depthCleared) {
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawList::Item& item = items[i];
        // Its own depth test must pass everywhere: against a cleared depth, or none at all.
        if (item.material->DepthTest() && !depthCleared) continue;
        if (!HidesClipBox(list, item, matrices, viewport, clip)) continue;
        const bool depthLeftBefore =
            std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i), WritesDepth);
        return depthLeftBefore ? 0 : i;
    }
    return 0;
}

// Lit quads are drawn one item at a time: each is lit where it stands.
bool JoinsBatch(const DrawList::Item& first, const DrawList::Item& next) {
    return first.mesh == nullptr && next.mesh == nullptr && first.material == next.material &&
           first.texture == next.texture && !gl::IsLit(*first.material);
}

// Draws one item of a lit material with the lights that reach it.
void DrawLit(const DrawList& list, const DrawList::Item& item, const gl::SceneLights& lights,
             const gl::DrawMatrices& matrices, gl::DepthState& depth) {
    const gl::LitDraw lighting = gl::LightsFor(lights, item.renderer, gl::WorldBounds(list, item));
    gl::DrawMatrices lit = matrices;
    lit.lighting = &lighting;
    if (item.mesh) {
        gl::DrawMesh(*item.mesh, *item.material, item.model, lit, &depth);
        return;
    }
    gl::UseDefaultNormal();
    gl::DrawQuads(list.QuadVertices().data() + item.firstQuadVertex, item.quadVertexCount, *item.material, item.texture,
                  lit, &depth);
}

// Draws items [first, last) of the sorted list; returns the number of draw calls. `lights` is null when the
// list holds nothing lit.
int DrawSorted(DrawList& list, const gl::DrawMatrices& matrices, std::size_t first, std::size_t last,
               gl::DepthState& depth, const gl::SceneLights* lights) {
    auto& items = list.Items();
    int draws = 0;
    std::vector<Vertex> batch;
    for (std::size_t i = first; i < last;) {
        const DrawList::Item& item = items[i];
        if (lights && gl::IsLit(*item.material)) {
            DrawLit(list, item, *lights, matrices, depth);
            ++draws;
            ++i;
            continue;
        }
        if (item.mesh) {
            gl::DrawMesh(*item.mesh, *item.material, item.model, matrices, &depth);
            ++draws;
            ++i;
            continue;
        }
        batch.clear();
        std::size_t end = i;
        while (end < last && JoinsBatch(item, items[end])) {
            const auto& quads = items[end];
            batch.insert(batch.end(), list.QuadVertices().begin() + quads.firstQuadVertex,
                         list.QuadVertices().begin() + quads.firstQuadVertex + quads.quadVertexCount);
            ++end;
        }
        gl::DrawQuads(batch.data(), batch.size(), *item.material, item.texture, matrices, &depth);
        ++draws;
        i = end;
    }
    return draws;
}

void Clear(CameraClear clear, Color background) {
    if (clear == CameraClear::Nothing) return;
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (clear == CameraClear::SolidColor) {
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
}

// Copies the post effect's source through its material onto the bound target; the GL viewport is the camera's, so
// the quad spans it in clip space.
void DrawPostEffect(Material& effect, RenderTexture& source, const Rect& view, Vector2Int targetSize) {
    const Vector2 uvMin = view.Min() / Vector2(targetSize), uvMax = view.Max() / Vector2(targetSize);
    Vertex corners[4];
    const Vector2 positions[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = Vector3(positions[i], 0.0f);
        corners[i].uv0 = uvs[i];
    }
    gl::DrawQuads(corners, 4, effect, &source, gl::DrawMatrices{});
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
    if (gCurrent == this) gCurrent = nullptr;
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::Current() {
    return gCurrent;
}

bool Camera::DrawsLayer(int layer) const {
    return layer >= 0 && layer < GameObject::cLayerCount && (mSettings.cullingMask & (1u << layer)) != 0;
}

Vector2Int Camera::TargetSize() const {
    return mSettings.target ? mSettings.target->Size() : Display::Size();
}

Rect Camera::FullPixelRect() const {
    const Vector2 size(TargetSize());
    return {mSettings.viewport.x * size.x, mSettings.viewport.y * size.y, mSettings.viewport.width * size.x,
            mSettings.viewport.height * size.y};
}

Rect Camera::PixelRect() const {
    const Rect full = FullPixelRect();
    const Vector2 size(TargetSize());
    const Vector2 min = glm::max(full.Min(), Vector2(0.0f));
    const Vector2 max = glm::min(full.Max(), size);
    return Rect::MinMax(min, glm::max(max, min));
}

bool Camera::ContainsScreenPoint(Vector2 pixel) const {
    return PixelRect().Contains(pixel);
}

Rect Camera::ViewPixelRect() const {
    const Rect drawn = PixelRect();
    return drawn.width > 0.0f && drawn.height > 0.0f ? drawn : FullPixelRect();
}

float Camera::Aspect() const {
    const Rect view = ViewPixelRect();
    return view.height > 0.0f ? view.width / view.height : 1.0f;
}

Matrix4 Camera::ProjectionMatrix() const {
    if (mSettings.customProjection) return *mSettings.customProjection;
    const float aspect = Aspect();
    if (mSettings.orthographic) {
        const float halfHeight = mSettings.orthographicSize, halfWidth = mSettings.orthographicSize * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, mSettings.near, mSettings.far);
    }
    return glm::perspective(mSettings.fieldOfView * cDegToRad, aspect, mSettings.near, mSettings.far);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const GameObject& object = Go();
    const Matrix4 placement = glm::translate(Matrix4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    // The camera looks along +z; GL's view space looks along -z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const Vector2 ndc = clip.w != 0.0f ? Vector2(clip) / clip.w : Vector2(0.0f);
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect view = ViewPixelRect();
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The ray through the point, from the near to the far plane in view space, taken at the asked distance.
    const Matrix4 inverseProjection = glm::inverse(ProjectionMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    Vector4 nearPoint = inverseProjection * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverseProjection * Vector4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const float span = farPoint.z - nearPoint.z;
    const float t = span != 0.0f ? (-viewport.z - nearPoint.z) / span : 0.0f;
    const Vector4 view = nearPoint + (farPoint - nearPoint) * t;
    return Vector3(glm::inverse(WorldToCameraMatrix()) * Vector4(Vector3(view), 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect view = ViewPixelRect();
    const float u = view.width != 0.0f ? (screen.x - view.x) / view.width : 0.0f;
    const float v = view.height != 0.0f ? (screen.y - view.y) / view.height : 0.0f;
    return ViewportToWorldPoint({u, v, screen.z});
}

void Camera::CopySettingsFrom(const Camera& other) {
    mSettings = other.mSettings;
}

void Camera::Render() {
    if (!Owner() || IsDestroyed()) return;
    mPreCull.Raise(this);
    mPreRender.Raise(this);
    Camera* outer = gCurrent;
    gCurrent = this;
    Draw();
    gCurrent = outer;
    // Handlers are game code: what they throw is logged, and the frame goes on.
    try {
        mPostRender.Raise(this);
    } catch (const std::exception& error) {
        Log::Exception(fmt::format("PostRender of {}: {}", Go().Name(), error.what()));
    }
}

void Camera::Draw() {
    mLastDrawCount = 0;
    if (!gl::HasContext()) return;
    const Vector2Int targetSize = TargetSize();
    const Rect view = ViewPixelRect();
    const PixelBox clip = ToPixels(PixelRect());
    if (clip.width <= 0 || clip.height <= 0) return;

    RenderTexture* drawTarget = mSettings.target.Get();
    // The source is the size of the whole target; it is let go while the camera has no effect.
    if (!mSettings.postEffect) mPostSource = nullptr;
    if (mSettings.postEffect) {
        if (!mPostSource || mPostSource->Size() != targetSize)
            mPostSource = RenderTexture::Create(targetSize.x, targetSize.y, "PostEffectSource");
        drawTarget = mPostSource.Get();
    }
    const bool bound = drawTarget ? drawTarget->BindAsTarget() : Display::BindScreenTarget();
    if (!bound) return;

    const PixelBox viewport = ToPixels(view);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
    Clear(mSettings.clear, mSettings.background);

    gl::DrawMatrices matrices{WorldToCameraMatrix(), ProjectionMatrix()};
    DrawList list;
    // A copy: a renderer may be made or destroyed while the list is built. One that throws is left out of this
    // render; the others are drawn.
    const std::vector<Renderer*> renderers = Renderer::All();
    for (Renderer* renderer : renderers)
        if (renderer->IsVisible() && DrawsLayer(renderer->Go().Layer()) && renderer->GetMaterial())
            Log::Guarded("AddDraws", [&] {
                renderer->WillRender().Raise(this);
                list.SetRenderer(renderer);
                const std::size_t first = list.Items().size();
                renderer->AddDraws(list);
                for (std::size_t i = first; i < list.Items().size(); ++i)
                    list.Items()[i].layer = renderer->Go().Layer();
            });
    list.SetRenderer(nullptr);
    Projector::AddProjections(*this, list);
    auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        DrawList::Item& item = items[i];
        item.queue = item.material->RenderQueueValue();
        item.distance = -(matrices.view * Vector4(item.sortPoint, 1.0f)).z;
        item.sequence = static_cast<std::uint32_t>(i);
    }
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    // Opaque items sort first.
    const auto opaqueEnd =
        static_cast<std::size_t>(std::partition_point(items.begin(), items.end(),
                                                      [](const DrawList::Item& item) {
                                                          return item.queue < RenderQueue::cTransparentQueueStart;
                                                      }) -
                                 items.begin());
    // Lights are gathered, and the shadow map drawn, only for a list with something lit in it.
    std::optional<gl::SceneLights> lights;
    if (std::any_of(items.begin(), items.end(), [](const DrawList::Item& item) { return gl::IsLit(*item.material); })) {
        lights = gl::GatherLights();
        if (gl::RenderShadowMap(list, *lights, mShadowMap)) {
            if (!(drawTarget ? drawTarget->BindAsTarget() : Display::BindScreenTarget())) return;
            glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip.x, clip.y, clip.width, clip.height);
        }
    } else {
        mShadowMap = nullptr;
    }
    const gl::SceneLights* lightsOrNone = lights ? &*lights : nullptr;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const CommandBuffer::CameraState state{static_cast<std::uint32_t>(framebuffer),
                                           targetSize,
                                           RectInt{viewport.x, viewport.y, viewport.width, viewport.height},
                                           RectInt{clip.x, clip.y, clip.width, clip.height},
                                           matrices.view,
                                           matrices.projection};
    // What lies under an opaque quad over the whole clip box is left out, unless command buffers draw between.
    const bool depthCleared = mSettings.clear != CameraClear::Nothing;
    const bool buffersBetween = !mCommandBuffers[static_cast<int>(CameraEvent::BeforeForwardOpaque)].empty() ||
                                !mCommandBuffers[static_cast<int>(CameraEvent::AfterForwardOpaque)].empty();
    const std::size_t firstShown =
        buffersBetween ? 0 : FirstShownItem(list, items, matrices, viewport, clip, depthCleared);
    // Command buffers may draw anything, depth included.
    gl::DepthState depth{depthCleared};
    if (RunCommandBuffers(CameraEvent::BeforeForwardOpaque, state)) depth.untouched = false;
    mLastDrawCount = DrawSorted(list, matrices, std::min(firstShown, opaqueEnd), opaqueEnd, depth, lightsOrNone);
    if (RunCommandBuffers(CameraEvent::AfterForwardOpaque, state)) depth.untouched = false;
    mLastDrawCount += DrawSorted(list, matrices, std::max(firstShown, opaqueEnd), items.size(), depth, lightsOrNone);
    RunCommandBuffers(CameraEvent::AfterEverything, state);

    if (mSettings.postEffect) {
        const bool finalBound = mSettings.target ? mSettings.target->BindAsTarget() : Display::BindScreenTarget();
        if (!finalBound) return;
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glScissor(clip.x, clip.y, clip.width, clip.height);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawPostEffect(*mSettings.postEffect, *mPostSource, view, targetSize);
    }
    glDisable(GL_SCISSOR_TEST);
}

bool Camera::RunCommandBuffers(CameraEvent event, const CommandBuffer::CameraState& state) {
    // A copy: a buffer's steps may not change the list, but a logged failure must not leave it half run.
    const std::vector<Ref<CommandBuffer>> buffers = mCommandBuffers[static_cast<int>(event)];
    for (const Ref<CommandBuffer>& buffer : buffers) buffer->Execute(state);
    return !buffers.empty();
}

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    auto& buffers = mCommandBuffers[static_cast<int>(event)];
    if (!buffer || std::find(buffers.begin(), buffers.end(), buffer) != buffers.end()) return;
    buffers.emplace_back(buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    std::erase_if(mCommandBuffers[static_cast<int>(event)],
                  [buffer](const Ref<CommandBuffer>& held) { return held.Get() == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    mCommandBuffers[static_cast<int>(event)].clear();
}

std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<CommandBuffer*> buffers;
    for (const Ref<CommandBuffer>& held : mCommandBuffers[static_cast<int>(event)]) buffers.push_back(held.Get());
    return buffers;
}

void Camera::RenderAll() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Registry())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Held for the whole pass: a post-render handler may destroy a camera.
    std::vector<Ref<Camera>> held(cameras.begin(), cameras.end());
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled()) camera->Render();
}

}  // namespace engine
