/*
 * Records refraction work into two command buffers per camera, one that captures and blurs the
 * frame and one that draws the refracting trees. Helpers put themselves on a static list shared by
 * all renderers when they are enabled and leave it when disabled. A renderer hooks the camera and
 * the renderers on its own object; each callback leads to SetupCommandBuffers, which records both
 * buffers afresh from the current list. Disabling unhooks the callbacks and detaches the buffers.
 */
#include "anim/fx/FRefractionRenderer.h"

#include <algorithm>

#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FRefractHelper.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

namespace {

constexpr const char* cScreenCopy = "_ScreenCopyTexture";
constexpr const char* cTemp1 = "_Temp1";
constexpr const char* cTemp2 = "_Temp2";
constexpr const char* cOffsets = "offsets";

// One list for the whole program, built at first use. It holds helpers weakly, so being listed
// does not keep one alive.
std::vector<engine::Weak<FRefractHelper>>& Helpers() {
    static std::vector<engine::Weak<FRefractHelper>> helpers;
    return helpers;
}

}  // namespace

void FRefractHelper::RegisterFactory() {
    engine::ComponentFactories::Add<FRefractHelper>("FRefractHelper");
}

void FRefractHelper::OnEnable() {
    FRefractionRenderer::AddHelper(this);
    FGameObjectExtensions::SetLayerRecursive(Go(), cRefractLayer);
}

void FRefractHelper::OnDisable() {
    FRefractionRenderer::RemoveHelper(this);
}

void FRefractionRenderer::AddHelper(FRefractHelper* helper) {
    // Removing first prevents a duplicate entry, which would draw the tree twice; a helper added
    // again moves to the end of the order.
    RemoveHelper(helper);
    Helpers().emplace_back(helper);
}

void FRefractionRenderer::RemoveHelper(FRefractHelper* helper) {
    // Entries whose helper has died are swept out in the same pass.
    std::erase_if(Helpers(), [helper](const auto& held) { return !held || held.Get() == helper; });
}

std::vector<FRefractHelper*> FRefractionRenderer::RefractHelpers() {
    std::vector<FRefractHelper*> live;
    // The owner is checked as well because RecordRender goes on to use the helper's object.
    for (const auto& held : Helpers())
        if (held && held->Owner()) live.push_back(held.Get());
    return live;
}

void FRefractionRenderer::RegisterFactory() {
    engine::ComponentFactories::Add<FRefractionRenderer>("FRefractionRenderer");
}

void FRefractionRenderer::OnEnable() {
    // A shader that was not found is looked for again at the next enabling.
    if (!mBlurShader) mBlurShader = engine::Shader::TryFind(cBlurShaderName);
    // Its own camera, and any camera about to draw a renderer of its object.
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PreRender().Add(this, &FRefractionRenderer::OnWillRender);
    // With several hooks the same camera can be set up more than once in a frame. That does no
    // harm, since each setup clears the buffers before recording.
    for (auto* renderer : Go().GetComponents<engine::Renderer>())
        renderer->WillRender().Add(this, &FRefractionRenderer::OnWillRender);
}

void FRefractionRenderer::OnDisable() {
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PreRender().Remove(this, &FRefractionRenderer::OnWillRender);
    for (auto* renderer : Go().GetComponents<engine::Renderer>())
        renderer->WillRender().Remove(this, &FRefractionRenderer::OnWillRender);
    Cleanup();
}

void FRefractionRenderer::OnWillRender(engine::Camera* camera) {
    if (camera) SetupCommandBuffers(camera);
}

void FRefractionRenderer::Cleanup() {
    for (const CameraBuffers& known : mCameras) {
        engine::Camera* camera = known.camera.Get();
        // A camera destroyed meanwhile is skipped.
        if (!camera) continue;
        camera->RemoveCommandBuffer(cCameraEvent, known.entry.Capture.Get());
        camera->RemoveCommandBuffer(cCameraEvent, known.entry.Render.Get());
    }
    mCameras.clear();
}

const FRefractCameraEntry* FRefractionRenderer::EntryFor(const engine::Camera* cam) const {
    for (const CameraBuffers& known : mCameras)
        if (known.camera.Get() == cam) return &known.entry;
    return nullptr;
}

FRefractCameraEntry* FRefractionRenderer::FindEntry(const engine::Camera* cam) {
    for (CameraBuffers& known : mCameras)
        if (known.camera.Get() == cam) return &known.entry;
    return nullptr;
}

// May be called at any time: when the component is inactive it detaches everything instead of
// recording.
void FRefractionRenderer::SetupCommandBuffers(engine::Camera* cam) {
    if (!IsActiveAndEnabled()) {
        Cleanup();
        return;
    }
    if (!cam) return;
    // This must come before FindEntry, because erasing shifts the elements and would leave a found
    // pointer aimed at the wrong one.
    std::erase_if(mCameras, [](const CameraBuffers& known) { return !known.camera; });
    FRefractCameraEntry* entry = FindEntry(cam);
    if (entry) {
        // Clearing empties the buffers but leaves them attached, so they are not added to the
        // camera a second time.
        entry->Capture->Clear();
        entry->Render->Clear();
    } else {
        CameraBuffers made{engine::Weak<engine::Camera>(cam),
                           {engine::CommandBuffer::Create("BlurRefractionCapture"),
                            engine::CommandBuffer::Create("BlurRefractionRender")}};
        // Capture is attached ahead of Render because the drawing reads the textures that the
        // capture publishes.
        cam->AddCommandBuffer(cCameraEvent, made.entry.Capture.Get());
        cam->AddCommandBuffer(cCameraEvent, made.entry.Render.Get());
        mCameras.push_back(std::move(made));
        // The pointer is taken after the push, which may move the elements. It holds only until
        // mCameras next changes.
        entry = &mCameras.back().entry;
    }
    if (!mMaterial && mBlurShader) mMaterial = engine::Material::Create(mBlurShader.Get());
    RecordCapture(*entry->Capture, *cam);
    RecordRender(*entry->Render);
}

void FRefractionRenderer::RecordCapture(engine::CommandBuffer& capture, engine::Camera& cam) {
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    // Blurring at half size costs a quarter of the pixels; the integer division turns 1920x1080
    // into 960x540 and rounds odd sizes down.
    const engine::Vector2Int half = cam.TargetSize() / 2;
    capture.GetTemporaryRT(cScreenCopy);
    capture.Blit(engine::RenderTargetRef::CameraTarget(), engine::RenderTargetRef::Temporary(cScreenCopy));
    capture.GetTemporaryRT(cTemp1, half.x, half.y);
    capture.GetTemporaryRT(cTemp2, half.x, half.y);
    capture.Blit(engine::RenderTargetRef::Temporary(cScreenCopy), engine::RenderTargetRef::Temporary(cTemp1));
    // Two passes each way, two and then four screen pixels apart.
    const struct {
        engine::Vector4 offsets;
        const char* from;
        const char* to;
    } passes[] = {{{2.0f / w, 0, 0, 0}, cTemp1, cTemp2},
                  {{0, 2.0f / h, 0, 0}, cTemp2, cTemp1},
                  {{4.0f / w, 0, 0, 0}, cTemp1, cTemp2},
                  {{0, 4.0f / h, 0, 0}, cTemp2, cTemp1}};
    // Each pass reads what the one before wrote, swapping the two targets. With four passes the
    // last writes to cTemp1, the one published below, so an odd number of passes would publish the
    // wrong target. For a 1920 wide screen the first offset is 2/1920, about 0.00104 of the width.
    for (const auto& pass : passes) {
        capture.SetGlobalVector(cOffsets, pass.offsets);
        capture.Blit(engine::RenderTargetRef::Temporary(pass.from), engine::RenderTargetRef::Temporary(pass.to),
                     mMaterial.Get());
    }
    // The targets stay held: the refracting objects read them afterwards.
    capture.SetGlobalTexture("_GrabBlurTexture", cTemp1);
    capture.SetGlobalTexture("_GrabUnblurredTexture", cScreenCopy);
}

// The helper list is not filtered by camera, so each camera with buffers draws all the registered
// trees.
void FRefractionRenderer::RecordRender(engine::CommandBuffer& render) {
    for (FRefractHelper* helper : RefractHelpers()) {
        FGameObjectExtensions::ApplyFunctionRecursive(helper->Go(), [&render](engine::GameObject& object) {
            for (auto* renderer : object.GetComponents<engine::Renderer>())
                render.DrawRenderer(renderer, renderer->GetMaterial(), 0);
        });
    }
}

}  // namespace game
