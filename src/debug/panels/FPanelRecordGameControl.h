#pragma once

#include "engine/Math.h"
#include "text/FLabel.h"
#include "ui2d/FNode.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The control box of a recorded game: a title naming the recording, its status, and stop, fast-forward and
/// restart buttons. No recorder stands behind it yet, so the title names none, the status reads stopped and the
/// buttons only click.
class FPanelRecordGameControl final : public ui2d::FNode {
public:
    static constexpr float cTextPointSize = 24.0f;
    static constexpr float cMargin = 16.0f;
    static constexpr float cButtonSize = 72.0f;
    static constexpr engine::Vector2 cSize{460.0f, 150.0f};
    static constexpr engine::Vector2 cTitleSize{(cSize.x - 2.0f * cMargin) * 0.6f, 32.0f};
    static constexpr engine::Vector2 cStatusSize{(cSize.x - 2.0f * cMargin) * 0.4f, 64.0f};
    static constexpr float cButtonGap = 16.0f;
    static constexpr const char* cNodeName = "PanelRecordGameControl";

    std::string_view ClassName() const override { return "FPanelRecordGameControl"; }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    /// Unless docked, the panel is its own size around its position, so that its parts dock to it.
    void SelfResizeExtents() override;
    void HandleButtonStop(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButtonFastForward(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButtonRestart(ui2d::FUIButton* button, ui2d::FTouch touch);

    text::FLabel* Title() const { return mRecordGameTitle.Get(); }
    text::FLabel* Status() const { return mRecordGameStatus.Get(); }
    ui2d::FUIButton* StopButton() const { return mStopButton.Get(); }
    ui2d::FUIButton* FastForwardButton() const { return mFastForwardButton.Get(); }
    ui2d::FUIButton* RestartButton() const { return mRestartButton.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPanelRecordGameControl() : FNode(cNodeName) {}
    void OnMade() override;

private:
    engine::Ref<text::FLabel> MakeLabel(const std::string& text);
    engine::Ref<ui2d::FUIButton> MakeButton(const std::string& name);

    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<text::FLabel> mRecordGameTitle;
    engine::Ref<text::FLabel> mRecordGameStatus;
    engine::Ref<ui2d::FUIButton> mStopButton;
    engine::Ref<ui2d::FUIButton> mFastForwardButton;
    engine::Ref<ui2d::FUIButton> mRestartButton;
    engine::Ref<ui2d::FNodeStack> mButtonStack;
};

}  // namespace game
