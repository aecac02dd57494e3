#pragma once

#include "core/CircularBuffer.h"
#include "engine/GameObject.h"
#include "ui2d/FLineNode.h"

namespace game {

class FPageDebug;

/// The frame-time graph of the debug tools: records the real length of every frame and draws the last hundred as a
/// coloured line from the bottom-left corner of the screen, green at the target rate, yellow when slower and red
/// when a frame took too long. One lives on its own object once first switched on.
class FFPSGraph final : public engine::Component {
public:
    static constexpr int cFrameHistory = 100;
    static constexpr float cLineWidth = 2.0f;
    static constexpr float cMaxFrameTime = 0.2f;
    static constexpr float cWarningFrameTime = 0.034f;
    static constexpr float cTargetFrameTime = 0.018f;
    static constexpr float cWidth = 400.0f;
    static constexpr float cHeight = 400.0f;
    static constexpr const char* cObjectName = "zzzzzzFPSGraph";

    static FFPSGraph* Instance() { return msFPSGraph.Get(); }
    /// Shows or hides the graph, making it the first time; nothing before the application has started.
    static void Enable(bool enable);
    /// Puts the graph on the page while it is switched on, and takes it off otherwise.
    static void PageDebugInit(FPageDebug* page);
    static engine::Color FrameColor(float frameTime, bool colorBlind);
    /// Forgets the graph; its object stays until the scene that holds it ends.
    static void Reset() { msFPSGraph = nullptr; }

    void Init();
    void Update() override;
    /// Records one frame and redraws; Update measures the frame, tests hand it in.
    void AddFrame(float frameTime);

    ui2d::FLineNode* Graph() const { return mGraph.Get(); }
    const core::CircularBuffer<float>& FrameTimes() const { return mFrameTimes; }

private:
    static inline engine::Weak<FFPSGraph> msFPSGraph;
    core::CircularBuffer<float> mFrameTimes{cFrameHistory, true};
    float mLastTime = 0.0f;
    engine::Ref<ui2d::FLineNode> mGraph;
};

}  // namespace game
