/*
 * Builds the debug overlay and keeps its frame-rate readout current. OnMade creates the nodes
 * once, LayoutPage places them and leaves the console detached, and HandleUpdate feeds UpdateFPS
 * on each update. Detached parts stay alive through the page's own references, so showing and
 * hiding is only a change of parent.
 */
#include "debug/pages/FPageDebug.h"

#include <fmt/format.h>

#include "core/FMemDebug.h"
#include "debug/pages/FConsoleHistoryItem.h"
#include "debug/pages/FFPSGraph.h"
#include "debug/panels/FPanelHistoryLog.h"
#include "engine/Time.h"
#include "services/relay/FPluginRelay.h"

namespace game {

namespace {
constexpr const char* cElement = "BlackSquare.png";
constexpr float cOwnBorder = -1.0f;
constexpr float cBackgroundAlpha = 0.5f;
constexpr engine::Color cRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color cYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color cGreen{0.0f, 1.0f, 0.0f, 1.0f};

float RealNow() {
    return static_cast<float>(engine::Time::RealSeconds());
}
}  // namespace

FPageDebug::FPageDebug(std::string name) : FUIPage(std::move(name)) {}

void FPageDebug::OnMade() {
    FUIPage::OnMade();
    mFPSDisplay = engine::Make<ui2d::FNode>(std::string());
    mFPSDisplay->SetParent(this);
    mFPSBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cElement, cOwnBorder);
    mFPSBackground->SetParent(mFPSDisplay.Get());
    mFPSText = engine::Make<text::FLabel>(std::string(), std::string(FConsoleHistoryItem::cFontStyle), "FPS <>",
                                          cFpsPointSize, true, false, false);
    mFPSText->SetParent(mFPSDisplay.Get());
    mConsole = engine::Make<FPanelConsole>();
    mConsole->SetParent(this);
    mConsole->DockInside(this, ui2d::InnerDock::Top, mConsole->Size());
}

void FPageDebug::DockFPSDisplay() {
    mFPSDisplay->DockInside(this, ui2d::InnerDock::TopRight, cFpsDisplaySize, cFpsDisplayOffset);
}

void FPageDebug::LayoutPage() {
    FUIPage::LayoutPage();
    DockFPSDisplay();
    mFPSBackground->SetColor({1.0f, 1.0f, 1.0f, cBackgroundAlpha});
    mFPSBackground->DockInside(mFPSDisplay.Get(), ui2d::InnerDock::Center, cFpsDisplaySize);
    mFPSText->Justify(ui2d::Sides::Right, ui2d::Sides::CenterY);
    mFPSText->DockInside(mFPSDisplay.Get(), ui2d::InnerDock::Center, cFpsDisplaySize.x - 2.0f * cFpsTextInset,
                         cFpsDisplaySize.y);
    // Places a graph that was made before this layout; without one the call does nothing.
    FFPSGraph::PageDebugInit(this);
    // Laid out while parented, so that its constraints resolve, then hidden until asked for.
    mConsole->SetParent(this);
    MarkDirtyRecursive();
    mConsole->Unparent();
}

void FPageDebug::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // Restarting the clock keeps time spent off the stage out of the next frame's length.
    mTimeLeft = cUpdateInterval;
    mLastTime = RealNow();
}

void FPageDebug::HandleUpdate() {
    FUIPage::HandleUpdate();
    UpdateFPS();
}

void FPageDebug::Cleanup() {
    // Histories are emptied before their panels are let go, since a console line and its label
    // hold each other until the docking between them is removed.
    mConsole->ClearHistoryList();
    for (auto& [name, panel] : mToolPanels)
        if (auto* log = dynamic_cast<FPanelHistoryLog*>(panel.Get())) log->ClearHistory();
    mToolPanels.clear();
}

ui2d::FNode* FPageDebug::ToolPanel(std::string_view name) const {
    const auto found = mToolPanels.find(name);
    return found == mToolPanels.end() ? nullptr : found->second.Get();
}

void FPageDebug::KeepToolPanel(const std::string& name, engine::Ref<ui2d::FNode> panel) {
    mToolPanels.insert_or_assign(name, std::move(panel));
}

void FPageDebug::ToggleConsole() {
    if (mConsole->Parent())
        mConsole->Unparent();
    else
        mConsole->SetParent(this);
}

void FPageDebug::ShowFPS(bool v) {
    // Hiding only detaches the node, and UpdateFPS goes on counting and colouring meanwhile.
    if (!v) {
        mFPSDisplay->Unparent();
        return;
    }
    mFPSDisplay->SetParent(this);
    DockFPSDisplay();
    mFPSDisplay->MarkDirty();
}

void FPageDebug::HandleBugButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FPluginRelay::ReportBug();
}

std::string FPageDebug::FormatFPS(float fps, float memoryMB) {
    if (memoryMB > 0.0f) return fmt::format("\n{:.2f} ({:.1f}MB)", fps, memoryMB);
    return fmt::format("\n{:.2f}", fps);
}

// The limits belong to the better colour: exactly 10 is yellow and exactly 30 is green.
engine::Color FPageDebug::FPSColor(float fps) {
    if (fps < cPoorFps) return cRed;
    if (fps < cFairFps) return cYellow;
    return cGreen;
}

// Averages the rates of single frames, not frames over elapsed time: frames of 0.01 s and 0.03 s
// give (100 + 33.3) / 2 = 66.7, where two frames in 0.04 s would be 50.
void FPageDebug::UpdateFPS() {
    const float now = RealNow();
    const float dt = now - mLastTime;
    mLastTime = now;
    mTimeLeft -= dt;
    // A frame of zero length would divide by zero, so it adds no rate, though it still counts as a
    // frame.
    if (dt > 0.0f) mAccum += 1.0f / dt;
    ++mFrames;
    if (mTimeLeft > 0.0f) return;
    // The divisor is at least one, because the count was raised before the early return.
    const float fps = mAccum / static_cast<float>(mFrames);
    const float memoryMB = core::FMemDebug::GetMemUsageMB();
    if (mFPSText->OnStage()) mFPSText->SetText(FormatFPS(fps, memoryMB));
    mFPSText->SetColor(FPSColor(fps));
    mTimeLeft = cUpdateInterval;
    mAccum = 0.0f;
    mFrames = 0;
}

}  // namespace game
