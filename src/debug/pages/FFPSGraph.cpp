/*
 * Measures the real time between updates and draws the recent ones as a coloured line on the debug
 * page. Enable makes the single graph object on first use, and a weak reference finds it again
 * later. Each Update passes one measured interval to AddFrame, which rebuilds the whole line from
 * the stored times.
 */
#include "debug/pages/FFPSGraph.h"

#include <algorithm>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "debug/pages/FPageDebug.h"
#include "engine/Time.h"
#include "hud/FHUD.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/FPhysicsLayers.h"

namespace game {

namespace {
constexpr engine::Color cRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color cYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color cGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color cBlue{0.0f, 0.0f, 1.0f, 1.0f};

float RealNow() {
    return static_cast<float>(engine::Time::RealSeconds());
}
}  // namespace

void FFPSGraph::Enable(bool enable) {
    if (!FApp::InitComplete) return;
    if (enable && !msFPSGraph) {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create(cObjectName);
        object->DontDestroyOnLoad();
        object->SetLayer(FPhysicsLayers::UIIndex());
        FFPSGraph* graph = object->AddComponent<FFPSGraph>();
        msFPSGraph = graph;
        graph->Init();
    }
    if (FFPSGraph* graph = msFPSGraph.Get()) {
        // The active state must change first, because PageDebugInit reads it to choose between
        // attaching the line and taking it off.
        graph->Go().SetActive(enable);
        if (FHUD* hud = FApp::HUD.Get()) PageDebugInit(hud->PageDebug.Get());
    }
}

void FFPSGraph::PageDebugInit(FPageDebug* page) {
    FFPSGraph* graph = msFPSGraph.Get();
    if (!page || !graph || !graph->mGraph) return;
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    graph->mGraph->SetPosition({-screen->HalfWidth, -screen->HalfHeight});
    if (graph->Go().ActiveInHierarchy())
        graph->mGraph->SetParent(page);
    else
        graph->mGraph->Unparent();
}

engine::Color FFPSGraph::FrameColor(float frameTime, bool colorBlind) {
    if (frameTime > cWarningFrameTime) return cRed;
    if (frameTime > cTargetFrameTime) return colorBlind ? cBlue : cYellow;
    return colorBlind ? engine::Color::White() : cGreen;
}

void FFPSGraph::Init() {
    mGraph = engine::Make<ui2d::FLineNode>(cLineWidth);
    // Starts the clock here, so that the first interval does not run from zero.
    mLastTime = RealNow();
}

void FFPSGraph::Update() {
    const float now = RealNow();
    const float dt = now - mLastTime;
    mLastTime = now;
    AddFrame(dt);
}

void FFPSGraph::AddFrame(float frameTime) {
    // The time is stored even when there is no line node to draw it.
    mFrameTimes.Put(frameTime);
    if (!mGraph) return;
    std::vector<engine::Vector2> points;
    std::vector<engine::Color> colors;
    const float step = cWidth / static_cast<float>(cFrameHistory);
    for (int i = 0; i < mFrameTimes.Count(); ++i) {
        const float t = mFrameTimes.Peek(i);
        // Heights are clamped at cMaxFrameTime: 0.1 s gives 0.1 / 0.2 * 400 = 200 units, while 0.5
        // s stops at 400. Points stand 400 / 100 = 4 units apart.
        points.push_back({step * static_cast<float>(i), std::min(cMaxFrameTime, t) / cMaxFrameTime * cHeight});
        colors.push_back(FrameColor(t, FConfig::ColorBlindFPSGraph));
    }
    mGraph->SetPoints(std::move(points));
    mGraph->SetColors(std::move(colors));
    mGraph->Invalidate();
}

}  // namespace game
