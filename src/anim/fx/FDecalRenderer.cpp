/*
 * Before its camera renders, rebuilds a list of the steps needed to draw the scene's decals.
 * OnEnable hooks the camera on the same object, whose pre-render signal leads through OnWillRender
 * to SetupCommandBuffers, and that calls Record to read the decal registry. Each camera has one
 * entry with its command buffer and steps, kept until the camera expires or Cleanup runs.
 */
#include "anim/fx/FDecalRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

namespace {

/// "Before lighting": the engine has no lighting pass, so its first point, before anything is drawn.
constexpr engine::CameraEvent cCameraEvent = engine::CameraEvent::BeforeForwardOpaque;

}  // namespace

void FDecalRenderer::RegisterFactory() {
    engine::ComponentFactories::Add<FDecalRenderer>("FDecalRenderer");
}

void FDecalRenderer::OnEnable() {
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PreRender().Add(this, &FDecalRenderer::OnWillRender);
}

void FDecalRenderer::OnDisable() {
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PreRender().Remove(this, &FDecalRenderer::OnWillRender);
    Cleanup();
}

void FDecalRenderer::OnWillRender(engine::Camera* camera) {
    if (camera) SetupCommandBuffers(camera);
}

// A camera that has already gone is skipped; the others must give up their buffer before the
// entries are dropped.
void FDecalRenderer::Cleanup() {
    for (const CameraBuffer& known : m_Cameras)
        if (engine::Camera* camera = known.camera.Get()) camera->RemoveCommandBuffer(cCameraEvent, known.buffer.Get());
    m_Cameras.clear();
}

engine::CommandBuffer* FDecalRenderer::BufferFor(const engine::Camera* cam) const {
    for (const CameraBuffer& known : m_Cameras)
        if (known.camera.Get() == cam) return known.buffer.Get();
    return nullptr;
}

// The pointer leads into m_Cameras, so it should not be kept past the next setup or clean-up.
const std::vector<FDecalRenderer::Step>* FDecalRenderer::RecordingFor(const engine::Camera* cam) const {
    for (const CameraBuffer& known : m_Cameras)
        if (known.camera.Get() == cam) return &known.steps;
    return nullptr;
}

void FDecalRenderer::SetupCommandBuffers(engine::Camera* cam) {
    if (!IsActiveAndEnabled()) {
        Cleanup();
        return;
    }
    if (!cam) return;
    // Expired entries go before the search below, because erasing moves entries and would spoil
    // the pointer it finds.
    std::erase_if(m_Cameras, [](const CameraBuffer& known) { return !known.camera; });
    CameraBuffer* known = nullptr;
    for (CameraBuffer& entry : m_Cameras)
        if (entry.camera.Get() == cam) known = &entry;
    // A known camera already has the buffer attached, so it is only emptied; attaching happens
    // once per entry.
    if (known) {
        known->buffer->Clear();
    } else {
        m_Cameras.push_back({engine::Weak<engine::Camera>(cam), engine::CommandBuffer::Create("Deferred decals"), {}});
        known = &m_Cameras.back();
        cam->AddCommandBuffer(cCameraEvent, known->buffer.Get());
    }
    known->steps.clear();
    Record(known->steps);
}

// Steps run in order: copy the normals, one pass per drawn kind, release the copy. A pass sets its
// targets even without decals, so an empty scene records six steps and a single DiffuseOnly decal
// makes seven.
void FDecalRenderer::Record(std::vector<Step>& steps) {
    using Op = Step::Op;
    const FDecalRegistry& registry = FDecalRegistry::instance();
    auto pass = [&](std::vector<GBuffer> targets, Decal::Kind kind) {
        steps.push_back({Op::SetTargets, std::move(targets), {}, engine::Matrix4(1.0f)});
        // The matrix is taken at recording time, so a decal that moves is followed only by
        // recording again. DecalsOf leaves out decals without an owner, which Go() needs.
        for (Decal* decal : registry.DecalsOf(kind))
            steps.push_back({Op::DrawDecal, {}, engine::Weak<Decal>(decal), decal->Go().LocalToWorld()});
    };
    // Decal shaders read the normals they change from a copy.
    steps.push_back({Op::CopyNormals, {GBuffer::Normals}, {}, engine::Matrix4(1.0f)});
    pass({GBuffer::Diffuse}, Decal::Kind::DiffuseOnly);
    pass({GBuffer::Normals}, Decal::Kind::NormalsOnly);
    pass({GBuffer::Diffuse, GBuffer::Specular}, Decal::Kind::DiffuseSpecOverride);
    pass({GBuffer::Diffuse, GBuffer::Normals}, Decal::Kind::DiffuseAndNormals);
    // Emissive decals are kept but never drawn.
    steps.push_back({Op::ReleaseNormals, {}, {}, engine::Matrix4(1.0f)});
}

}  // namespace game
