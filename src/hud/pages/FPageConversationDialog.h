#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "anim/actions/FEntityAction.h"
#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// A line of conversation: a framed panel with the speaker's portrait, a title and the words, which slides in from
/// the side it is placed on. The modal form waits for its pulsing continue button (a press beside it flashes the
/// panel); the other form is a speech bubble that goes on by itself after its time.
class FPageConversationDialog final : public FUIPage {
public:
    enum class AndroidBackButtonType { None = 0, Button0 = 1, Button1 = 2 };
    enum class ConversationPlacements { None = 0, Left = 1, Center = 2, Right = 3 };
    using Action = std::function<void()>;

    static constexpr engine::Vector2 cPanelSize{800.0f, 265.0f};
    static constexpr float cPointSize = 48.0f;
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr float cSlideInSeconds = 0.35f;
    static constexpr float cSlideOutSeconds = 0.25f;
    static constexpr std::string_view cContinueSoundSet = "UIButton";

    std::string_view ClassName() const override { return "FPageConversationDialog"; }

    /// Kept for the caller; the back key does not use it.
    AndroidBackButtonType AndroidBackButton = AndroidBackButtonType::Button0;

    /// Builds the panel; the action runs once the panel has slid away after the line is done.
    void SetupData(bool modal, float duration, const std::string& avatarSprite, const std::string& titleText,
                   engine::Color titleColor, const std::string& bodyText, ConversationPlacements placement,
                   Action continueAction);
    /// Goes on to what follows; nothing while the panel slides in or after the first time.
    void Continue();

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void LayoutPage() override;
    void TransitionIn() override;
    void TransitionOut() override;

    ConversationPlacements Placement() const { return mPlacement; }
    bool Pressed() const { return mPressed; }
    bool TransitioningIn() const { return mTransitioningIn; }
    ui2d::FNode* Container() const { return mContainer.Get(); }
    ui2d::FUIButton* ContinueButton() const { return mButtonContinue.Get(); }
    ui2d::FUICollider* ContinueCollider() const { return mContinueCollider.Get(); }
    ui2d::FUICollider* ScreenCollider() const { return mScreenCollider.Get(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* BodyLabel() const { return mBodyLabel.Get(); }
    /// Where the panel waits before it slides in and after it slides out.
    engine::Vector2 OffScreenPoint();

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageConversationDialog(std::string name);

private:
    void ClearContent();
    void LayoutMirrored(bool right);
    void StartPulse();
    void Flash();
    void FinishTransitionIn();
    void FinishTransitionOut();
    void HandleScreenPress(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleContinueRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleContinueButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    ConversationPlacements mPlacement = ConversationPlacements::None;
    engine::Ref<ui2d::FUICollider> mScreenCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FNode> mContainer;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSprite> mAvatar;
    engine::Ref<ui2d::FSprite> mAvatarFrame;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mBodyLabel;
    engine::Ref<ui2d::FUICollider> mContinueCollider;
    engine::Ref<ui2d::FUIButton> mButtonContinue;
    float mDuration = 0.0f;
    float mDurationTimer = 0.0f;
    bool mTransitioningIn = false;
    bool mPressed = false;
    Action mContinueAction;
    engine::Ref<anim::FEntityAction> mTransitionOutAction;
    engine::Vector2 mRestPosition{0.0f, 0.0f};
};

}  // namespace game
