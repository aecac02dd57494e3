#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

namespace ui2d {

class FNode;
class FRenderLayer;
class FStage;

/// The interface's camera and the batches it renders. While the stages redraw, the layers that nodes fill are
/// collected in drawing order; a node that clips to its extents ends the batch before it and starts one whose
/// scissor is its extents, and the next unclipped node after the last clip starts a full-screen one. Between
/// renders every layer rests on a camera layer the camera does not draw.
class FCameraBatch {
public:
    /// The driver's main interface camera, with the scissor it renders through; null without a driver.
    static engine::Camera* Camera0();
    static void SetCurrentRenderStage(FStage* stage);
    static FStage* CurrentRenderStage();

    /// The innermost clip rectangle (screen points from the bottom left) and true; the screen and false without.
    static bool GetTopClippingRect(engine::Rect& rect);
    static void StartRedraw(FNode* node);
    static void StartRedraw(FNode* node, float clipMinX, float clipMinY, float clipMaxX, float clipMaxY);
    static void StopRedraw(bool popClipStack);

    static void AddCurrentCameraRenderLayer(FRenderLayer* layer);
    static void RemoveCurrentCameraRenderLayer(FRenderLayer* layer);
    static const std::vector<engine::Weak<FRenderLayer>>& CurrentCameraRenderLayers() { return sBatch; }
    /// Whether the layer is the last one to have joined the current batch.
    static bool IsLastCameraRenderLayer(const FRenderLayer* layer) {
        return layer && !sBatch.empty() && sBatch.back().Get() == layer;
    }

    static engine::Camera* GetNextCamera(float clipMinX, float clipMinY, float clipMaxX, float clipMaxY);
    static void RenderPendingCamera();
    /// Renders what was collected so far, while the stages redraw; a glyph page calls it before it changes.
    static void ForceRenderActiveNodes();
    /// Brackets the stages' redraw in the driver's render pass.
    static void BeginDraw();
    static void EndDraw();
    static std::string GetRenderStateString();

    /// Batches rendered since start.
    static inline int RenderCount = 0;
    /// Forgets the camera and every batch; for the driver's end.
    static void Shutdown();

private:
    static engine::Vector2 ScreenSize();
    static inline engine::Weak<FStage> sCurrentRenderStage;
    static inline std::vector<engine::Weak<FRenderLayer>> sBatch;
    static inline std::vector<engine::Rect> sClippingStack;
    static inline bool sJustClearedClipStack = false;
    static inline bool sIsForceRendering = false;
    static inline bool sIsRenderingDraw = false;
};

}  // namespace ui2d
