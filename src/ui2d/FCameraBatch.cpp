/*
 * Gathers render layers in drawing order and draws them in batches, with one camera render for
 * each batch that is not empty. Between BeginDraw and EndDraw, StartRedraw opens a clipping area
 * through GetNextCamera, which renders what is pending before it moves the scissor rectangle, so
 * each batch is cut by the rectangle it was gathered under. EndDraw renders the last batch. All
 * state is static and shared by every stage, and the batch holds its layers weakly.
 */
#include "ui2d/FCameraBatch.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Time.h"
#include "text/FFontShaders.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayer.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FScissorRect.h"
#include "ui2d/FShader.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace ui2d {

engine::Vector2 FCameraBatch::ScreenSize() {
    const FScreen* screen = Tessera::Screen();
    // Without a screen the size is zero, which GetNextCamera tests before dividing by it.
    return screen ? engine::Vector2(screen->Width, screen->Height) : engine::Vector2(0.0f);
}

engine::Camera* FCameraBatch::Camera0() {
    Tessera* driver = Tessera::Instance();
    engine::Camera* camera = driver ? driver->MainCamera() : nullptr;
    // The component is added on first use; GetNextCamera relies on its being there whenever the
    // camera is not null.
    if (camera && !camera->Owner()->GetComponent<FScissorRect>()) camera->Owner()->AddComponent<FScissorRect>();
    return camera;
}

void FCameraBatch::SetCurrentRenderStage(FStage* stage) {
    sCurrentRenderStage = stage;
}
FStage* FCameraBatch::CurrentRenderStage() {
    return sCurrentRenderStage.Get();
}

// True with the innermost clipping rectangle, or false with the whole screen, so rect is filled
// either way.
bool FCameraBatch::GetTopClippingRect(engine::Rect& rect) {
    if (!sClippingStack.empty()) {
        rect = sClippingStack.back();
        return true;
    }
    const engine::Vector2 size = ScreenSize();
    rect = {0.0f, 0.0f, size.x, size.y};
    return false;
}

void FCameraBatch::StartRedraw(FNode* /*node*/) {
    // The full-screen scissor is restored only once after the last clip was popped. Otherwise each
    // unclipped node would end the batch for nothing.
    if (!sClippingStack.empty() || !sJustClearedClipStack) return;
    const engine::Vector2 size = ScreenSize();
    GetNextCamera(0.0f, 0.0f, size.x, size.y);
    sJustClearedClipStack = false;
}

void FCameraBatch::StartRedraw(FNode* /*node*/, float clipMinX, float clipMinY, float clipMaxX, float clipMaxY) {
    // Corners become position and size: 10, 20, 110, 70 is stored as 10, 20, 100, 50. The
    // rectangle is taken as given, not cut to the one below it.
    sClippingStack.push_back({clipMinX, clipMinY, clipMaxX - clipMinX, clipMaxY - clipMinY});
    GetNextCamera(clipMinX, clipMinY, clipMaxX, clipMaxY);
}

void FCameraBatch::StopRedraw(bool popClipStack) {
    if (!popClipStack || sClippingStack.empty()) return;
    sClippingStack.pop_back();
    // The scissor is not reset here; the flag leaves that to the next unclipped StartRedraw.
    if (sClippingStack.empty()) sJustClearedClipStack = true;
}

void FCameraBatch::AddCurrentCameraRenderLayer(FRenderLayer* layer) {
    if (!layer) return;
    // Dead entries go first, so the last entry can be used below without a null test.
    std::erase_if(sBatch, [](const engine::Weak<FRenderLayer>& entry) { return !entry; });
    int target = 0;
    if (!sBatch.empty()) {
        FRenderLayer* last = sBatch.back().Get();
        const int next = last->Depth() + last->NumDepthsUsed();
        if (last == layer) {
            target = last->Depth();
        } else {
            sBatch.emplace_back(layer);
            last->VirtualCloseFrame = static_cast<int>(engine::Time::FrameCount());
            target = next;
            // If the last layer has depth 10 and uses 3, the next free depth is 13. A layer at 15
            // stays there unless a full depth update is on, while one at 5 moves to 13.
            if (layer->Depth() >= next && !FStage::DoFullDepthUpdate) target = layer->Depth();
        }
    } else {
        sBatch.emplace_back(layer);
    }
    if (target != layer->Depth()) layer->SetDepth(target);
    layer->SortingDirty = false;
    layer->UpdateTextureIfNeeded();
    FRenderer::SetVirtualBatchIndex(layer->BatchIndex);
}

void FCameraBatch::RemoveCurrentCameraRenderLayer(FRenderLayer* layer) {
    std::erase_if(sBatch, [&](const engine::Weak<FRenderLayer>& entry) { return !entry || entry.Get() == layer; });
}

engine::Camera* FCameraBatch::GetNextCamera(float clipMinX, float clipMinY, float clipMaxX, float clipMaxY) {
    // Closing the open layer comes before rendering, so that what it has gathered can still join
    // the batch under the old scissor.
    if (FStage* stage = CurrentRenderStage()) stage->Renderer().CloseCurrentLayer();
    RenderPendingCamera();
    engine::Camera* camera = Camera0();
    const engine::Vector2 size = ScreenSize();
    if (camera && size.x > 0.0f && size.y > 0.0f) {
        // The scissor is given as fractions of the screen: on 800 by 600, a clip from 200, 150 to
        // 600, 450 becomes 0.25, 0.25, 0.5, 0.5.
        camera->Owner()->GetComponent<FScissorRect>()->SetScissorRectValue(
            {clipMinX / size.x, clipMinY / size.y, (clipMaxX - clipMinX) / size.x, (clipMaxY - clipMinY) / size.y});
    }
    return camera;
}

void FCameraBatch::RenderPendingCamera() {
    // The batch is emptied before any layer is touched, so a layer added meanwhile goes into the
    // next batch and does not disturb this loop.
    const auto batch = std::exchange(sBatch, {});
    const int frame = static_cast<int>(engine::Time::FrameCount());
    // Strong references keep the layers alive until their camera layer is set back at the end.
    std::vector<engine::Ref<FRenderLayer>> layers;
    for (const auto& entry : batch) {
        FRenderLayer* layer = entry.Get();
        if (!layer || layer->Destroyed) continue;
        layers.emplace_back(layer);
        layer->SetCameraLayer(FRenderLayer::cRenderingCameraLayer);
        if (!layer->IsActive()) layer->AddToWorld();
        layer->UpdateLayerMeshIfNeeded();
        layer->LastFrameRendered = frame;
    }
    // Comes after the mesh updates and before the render, so changed atlas pixels are uploaded
    // before the camera draws with them.
    FAtlasManager::Shared().Flush();
    engine::Camera* camera = Camera0();
    if (!layers.empty() && camera) {
        ++RenderCount;
        camera->Render();
    }
    // Runs even when there was no camera to render with, so no layer is left on the rendering
    // camera layer.
    for (const auto& layer : layers) layer->SetCameraLayer(FRenderLayer::cRestingCameraLayer);
}

void FCameraBatch::ForceRenderActiveNodes() {
    sIsForceRendering = true;
    // Outside BeginDraw and EndDraw this renders nothing.
    if (sIsRenderingDraw) {
        if (FStage* stage = CurrentRenderStage()) stage->Renderer().CloseCurrentLayer();
        RenderPendingCamera();
    }
    sIsForceRendering = false;
}

void FCameraBatch::BeginDraw() {
    sIsRenderingDraw = true;
}

void FCameraBatch::EndDraw() {
    // Cleared before rendering, so a ForceRenderActiveNodes call made during this last render does
    // nothing.
    sIsRenderingDraw = false;
    RenderPendingCamera();
    sCurrentRenderStage = nullptr;
}

std::string FCameraBatch::GetRenderStateString() {
    return fmt::format("mIsForceRendering:{} mIsTesseraRenderingOuter:{} mIsTesseraRenderingDraw:{}",
                       sIsForceRendering ? "True" : "False", sIsRenderingDraw ? "True" : "False",
                       sIsRenderingDraw ? "True" : "False");
}

void FCameraBatch::Shutdown() {
    // Pending layers are dropped without being drawn. Rendering after this would create a new
    // atlas manager through Shared().
    sBatch.clear();
    sClippingStack.clear();
    sJustClearedClipStack = false;
    sCurrentRenderStage = nullptr;
    FAtlasManager::ResetShared();
    FShader::ReleasePresets();
    text::FFontShaders::Release();
}

}  // namespace ui2d
