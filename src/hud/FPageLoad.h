#pragma once

#include <functional>
#include <optional>
#include <string>
#include "text/FLabel.h"
#include "ui2d/FUIButton.h"

#include "engine/Task.h"
#include "hud/FUIPage.h"
#include "ui2d/FTouch.h"

namespace game {

/// The rich load page: a background picture with a title, a body, a tip that changes every ten seconds, a spinner
/// and an optional cancel button. It slides in from the right, takes every touch, and in its task form runs a task
/// and closes itself when the task ends.
class FPageLoad final : public FUIPage {
public:
    using Action = std::function<void()>;

    static constexpr float cTipSeconds = 10.0f;
    static constexpr float cSpinnerTurnSeconds = 1.5f;
    static constexpr engine::Vector2 cSpinnerSize{64.0f, 64.0f};
    static constexpr engine::Vector2 cSpinnerOffset{-10.0f, 0.0f};
    static constexpr float cTextStripHeight = 150.0f;
    static constexpr engine::Vector2 cCancelButtonSize{200.0f, 96.0f};
    static constexpr engine::Vector2 cCancelButtonOffset{0.0f, -200.0f};
    static constexpr engine::Vector2 cBodyOffset{0.0f, -32.0f};
    static constexpr float cBodyWidthFraction = 0.75f;

    std::string_view ClassName() const override { return "FPageLoad"; }

    const std::string& Title() const { return mTitle; }
    void SetTitle(const std::string& title);
    const std::string& Body() const { return mBody; }
    void SetBody(const std::string& body);
    Action OnFullyVisible;
    /// Run once the page is fully in; the page pops itself when it ends.
    std::optional<engine::Task> CoroutineToWaitFor;

    void TurnOnCancelButton(Action cancelAction);
    void TurnOffCancelButton();
    void UpdateCancelButton();
    bool CancelButtonShown() const;
    void HandleCancelButtonRelease(ui2d::FUIButton* button, ui2d::FTouch touch);
    void WaitForCoroutine(engine::Task task);
    void SetupWaitForNextTip();
    const std::string& TipText() const;

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void OnCompleteTransitionIn(engine::TweenBase* tween) override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageLoad(std::string name);
    void OnMade() override;

private:
    static engine::Task DoWaitForCoroutine(engine::Weak<FPageLoad> page, engine::TaskHandle running);

    engine::Ref<ui2d::FUICollider> mBackgroundCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSprite> mBackground;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mBodyLabel;
    engine::Ref<text::FLabel> mTipLabel;
    engine::Ref<ui2d::FSprite> mSpinner;
    std::string mTitle;
    std::string mBody;
    engine::Ref<ui2d::FUIButton> mCancelButton;
    Action mCancelButtonAction;
};

}  // namespace game
