#pragma once

#include <map>
#include <string>
#include <string_view>

#include "debug/pages/FPanelConsole.h"
#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

/// The developer's overlay above every page: a frame-rate and memory readout at the right edge, in the band of the
/// play page's panel between its counts and its satchel and map buttons (the corners hold the heart, the title's
/// gear and copyright line, the dialogue box and the satchel's first tab), the console panel across the top when
/// asked for, and the place of the frame-time graph. The HUD makes it once on its debug stage, only when the debug
/// tools are on; it is no page of the stack and never takes keys.
class FPageDebug final : public FUIPage {
public:
    static constexpr float cUpdateInterval = 0.5f;
    static constexpr engine::Vector2 cFpsDisplaySize{200.0f, 64.0f};
    /// Down from the screen's top right: the panel's counts end 256 points down and its buttons start at 322.
    static constexpr engine::Vector2 cFpsDisplayOffset{0.0f, -257.0f};
    /// Small enough that a rate with its memory reading ("60.00 (91.4MB)") fits the panel's width.
    static constexpr float cFpsPointSize = 26.0f;
    /// Room between the right-justified text and the box's sides: the box meets the window's edge, and the last
    /// glyph's stroke reaches past its advance.
    static constexpr float cFpsTextInset = 8.0f;
    /// Below these rates the readout turns red, and yellow.
    static constexpr float cPoorFps = 10.0f;
    static constexpr float cFairFps = 30.0f;

    std::string_view ClassName() const override { return "FPageDebug"; }

    FPanelConsole* Console() const { return mConsole.Get(); }
    text::FLabel* FPSText() const { return mFPSText.Get(); }
    ui2d::FNode* FPSDisplay() const { return mFPSDisplay.Get(); }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleUpdate() override;
    bool HandleInput(float /*deltaTime*/) override { return false; }

    /// Takes apart what would outlive the page; the HUD calls it when it ends.
    void Cleanup();
    /// The debug tools' panels and pages that the console's commands made, kept by name as long as the page lives,
    /// shown or not; null for a name not made yet.
    ui2d::FNode* ToolPanel(std::string_view name) const;
    void KeepToolPanel(const std::string& name, engine::Ref<ui2d::FNode> panel);
    /// Shows the console when hidden and hides it when shown.
    void ToggleConsole();
    void ShowFPS(bool v);
    void HandleBugButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// One frame of the readout: averages the per-frame rates and writes them out every half second.
    void UpdateFPS();
    /// The readout's text for a rate and a memory use in megabytes; without a memory reading only the rate.
    static std::string FormatFPS(float fps, float memoryMB);
    static engine::Color FPSColor(float fps);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageDebug(std::string name);
    void OnMade() override;

private:
    void DockFPSDisplay();

    engine::Ref<ui2d::FNode> mFPSDisplay;
    engine::Ref<ui2d::FSlicedSprite> mFPSBackground;
    engine::Ref<text::FLabel> mFPSText;
    engine::Ref<FPanelConsole> mConsole;
    std::map<std::string, engine::Ref<ui2d::FNode>, std::less<>> mToolPanels;
    float mAccum = 0.0f;
    int mFrames = 0;
    float mTimeLeft = cUpdateInterval;
    float mLastTime = 0.0f;
};

}  // namespace game
