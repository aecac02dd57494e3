#pragma once

#include <string_view>
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"

#include "hud/FUIPage.h"
#include "ui2d/FTouch.h"

namespace game {

/// The dark frame of the pages opened over the running world (the inventory, the character picker): a title and
/// its line, a close button and a content area. The world stands still while it is shown; the close button or a
/// press outside the frame closes it at once.
class FPageMeridian : public FUIPage {
public:
    static constexpr float cBorderMargin = 32.0f;
    static constexpr float cBackgroundWidthFraction = 0.9f;
    static constexpr float cBackgroundHeightFraction = 0.8f;
    static constexpr engine::Vector2 cVerticalBorderSize{15.0f, 256.0f};
    static constexpr engine::Vector2 cHorizontalBorderSize{512.0f, 15.0f};
    static constexpr float cTitleHeight = 48.0f;
    static constexpr float cTitlePointSize = 32.0f;
    static constexpr engine::Vector2 cTitleLineSize{768.0f, 3.0f};
    static constexpr engine::Vector2 cCloseButtonSize{192.0f, 64.0f};
    static constexpr float cCloseButtonPointSize = 24.0f;
    static constexpr std::string_view cCloseSoundSet = "UIButtonClose";

    std::string_view ClassName() const override { return "FPageMeridian"; }

    /// Plays the sound and pops the page at once; derived pages add their own clean-up.
    virtual void ClosePage(std::string_view soundset);
    void HandleDialogCollider(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    /// The full-screen area behind the frame whose press closes the page.
    ui2d::FUICollider* DialogCollider() const { return mDialogCollider.Get(); }
    ui2d::FSlicedSprite* Background() const { return mBackground.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    text::FLabel* Title() const { return mTitle.Get(); }
    /// The frame's size as last laid out.
    engine::Vector2 BackgroundSize() const { return mBackgroundSize; }
    /// The area derived pages fill, below the title.
    engine::Vector2 ContentSize() const { return mContentSize; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageMeridian(std::string name);
    void OnMade() override;

private:
    engine::Vector2 mDialogSize{0.0f, 0.0f};
    engine::Ref<ui2d::FUICollider> mDialogCollider;
    engine::Ref<ui2d::FNode> mDialog;
    float mBorderMargin = cBorderMargin;
    engine::Vector2 mBackgroundSize{0.0f, 0.0f};
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FUICollider> mBackgroundCollider;
    engine::Ref<ui2d::FSprite> mBackgroundBorderLeft;
    engine::Ref<ui2d::FSprite> mBackgroundBorderRight;
    engine::Ref<ui2d::FSprite> mBackgroundBorderTop;
    engine::Ref<ui2d::FSprite> mBackgroundBorderBottom;
    engine::Vector2 mTitleSize{0.0f, 0.0f};
    engine::Ref<text::FLabel> mTitle;
    engine::Ref<ui2d::FSprite> mTitleLine;
    engine::Vector2 mContentSize{0.0f, 0.0f};
    engine::Vector2 mCloseButtonSize{0.0f, 0.0f};
    engine::Ref<ui2d::FUIButton> mCloseButton;
};

}  // namespace game
