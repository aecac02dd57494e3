#include "engine/render/Camera.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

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

bool JoinsBatch(const DrawList::Item& first, const DrawList::Item& next) {
    return first.mesh == nullptr && next.mesh == nullptr && first.material == next.material &&
           first.texture == next.texture;
}

// Draws items [first, last) of the sorted list; returns the number of draw calls.
int DrawSorted(DrawList& list, const gl::DrawMatrices& matrices, std::size_t first, std::size_t last) {
    auto& items = list.Items();
    int draws = 0;
    std::vector<Vertex> batch;
    for (std::size_t i = first; i < last;) {
        const DrawList::Item& item = items[i];
        if (item.mesh) {
            gl::DrawMesh(*item.mesh, *item.material, item.model, matrices);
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
        gl::DrawQuads(batch.data(), batch.size(), *item.material, item.texture, matrices);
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
void DrawPostEffect(Material& effect, RenderTexture& source, const Rect& full, Vector2Int targetSize) {
    const Vector2 uvMin = full.Min() / Vector2(targetSize), uvMax = full.Max() / Vector2(targetSize);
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

float Camera::Aspect() const {
    const Rect full = FullPixelRect();
    return full.height > 0.0f ? full.width / full.height : 1.0f;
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
    const Rect full = FullPixelRect();
    return {full.x + viewport.x * full.width, full.y + viewport.y * full.height, viewport.z};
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
    const Rect full = FullPixelRect();
    const float u = full.width != 0.0f ? (screen.x - full.x) / full.width : 0.0f;
    const float v = full.height != 0.0f ? (screen.y - full.y) / full.height : 0.0f;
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
    const Rect full = FullPixelRect();
    const PixelBox clip = ToPixels(PixelRect());
    if (clip.width <= 0 || clip.height <= 0) return;

    RenderTexture* drawTarget = mSettings.target.Get();
    if (mSettings.postEffect) {
        if (!mPostSource || mPostSource->Size() != targetSize)
            mPostSource = RenderTexture::Create(targetSize.x, targetSize.y, "PostEffectSource");
        drawTarget = mPostSource.Get();
    }
    const bool bound = drawTarget ? drawTarget->BindAsTarget() : Display::BindScreenTarget();
    if (!bound) return;

    const PixelBox viewport = ToPixels(full);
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
                renderer->AddDraws(list);
            });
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
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const CommandBuffer::CameraState state{static_cast<std::uint32_t>(framebuffer),
                                           targetSize,
                                           RectInt{viewport.x, viewport.y, viewport.width, viewport.height},
                                           RectInt{clip.x, clip.y, clip.width, clip.height},
                                           matrices.view,
                                           matrices.projection};
    RunCommandBuffers(CameraEvent::BeforeForwardOpaque, state);
    mLastDrawCount = DrawSorted(list, matrices, 0, opaqueEnd);
    RunCommandBuffers(CameraEvent::AfterForwardOpaque, state);
    mLastDrawCount += DrawSorted(list, matrices, opaqueEnd, items.size());
    RunCommandBuffers(CameraEvent::AfterEverything, state);

    if (mSettings.postEffect) {
        const bool finalBound = mSettings.target ? mSettings.target->BindAsTarget() : Display::BindScreenTarget();
        if (!finalBound) return;
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glScissor(clip.x, clip.y, clip.width, clip.height);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawPostEffect(*mSettings.postEffect, *mPostSource, full, targetSize);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Camera::RunCommandBuffers(CameraEvent event, const CommandBuffer::CameraState& state) {
    // A copy: a buffer's steps may not change the list, but a logged failure must not leave it half run.
    const std::vector<Ref<CommandBuffer>> buffers = mCommandBuffers[static_cast<int>(event)];
    for (const Ref<CommandBuffer>& buffer : buffers) buffer->Execute(state);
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
