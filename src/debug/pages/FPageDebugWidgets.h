#pragma once

#include <string>

#include "hud/FUIPage.h"
#include "hud/pages/FNodeCircleTimer.h"
#include "hud/pages/FNodeDialogBubble.h"
#include "math/Fix64.h"
#include "menus/pages/FPageGenericError.h"
#include "menus/widgets/FUIProgressBar.h"
#include "menus/widgets/FUISliderBar.h"
#include "menus/widgets/FUIToggleButton.h"
#include "text/FLabel.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// A developer's page that puts the interface widgets no game page uses yet side by side, wired to each other so
/// that touching one shows in the others: a check box, a slider that fills a progress bar and sets a circle
/// timer, and a speech bubble whose tap raises the error banner. A line at the bottom names the last thing heard.
class FPageDebugWidgets final : public FUIPage {
public:
    static constexpr float cTitlePointSize = 64.0f;
    static constexpr float cStatusPointSize = 32.0f;
    static constexpr engine::Vector2 cSliderSize{560.0f, 48.0f};
    static constexpr engine::Vector2 cBarSize{560.0f, 32.0f};
    static constexpr engine::Vector2 cToggleSize{72.0f, 72.0f};
    static constexpr engine::Vector2 cTimerSize{128.0f, 128.0f};
    /// The timer's full turn, in seconds; the slider sets how much of it is left.
    static constexpr int cTimerSeconds = 10;
    static constexpr const char* cBubbleText = "DebugWidgets.Bubble";
    static constexpr const char* cBannerText = "The bubble was tapped.";

    std::string_view ClassName() const override { return "FPageDebugWidgets"; }

    void LayoutPage() override;
    void HandleBackButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    bool HandleInput(float deltaTime) override;

    FUIToggleButton* Toggle() const { return mToggle.Get(); }
    FUISliderBar* Slider() const { return mSlider.Get(); }
    FUIProgressBar* ProgressBar() const { return mProgressBar.Get(); }
    FNodeCircleTimer* Timer() const { return mTimer.Get(); }
    FNodeDialogBubble* Bubble() const { return mBubble.Get(); }
    FPageGenericError* ErrorBanner() const { return mErrorBanner.Get(); }
    text::FLabel* Status() const { return mStatus.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageDebugWidgets(std::string name);
    void OnMade() override;

private:
    void HandleSliderValueChanged(FUISliderBar* slider, float value);
    void HandleBubbleTap();
    void Close();

    engine::Ref<ui2d::FUICollider> mBackground;
    engine::Ref<ui2d::FSprite> mDialog;
    engine::Ref<text::FLabel> mTitle;
    engine::Ref<ui2d::FUIButton> mBackButton;
    engine::Ref<FUIToggleButton> mToggle;
    engine::Ref<FUISliderBar> mSlider;
    engine::Ref<FUIProgressBar> mProgressBar;
    engine::Ref<FNodeCircleTimer> mTimer;
    engine::Ref<FNodeDialogBubble> mBubble;
    engine::Ref<FPageGenericError> mErrorBanner;
    engine::Ref<text::FLabel> mStatus;
    math::Fix64 mRemaining;
};

}  // namespace game
