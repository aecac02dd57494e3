#pragma once

#include <string>
#include <string_view>

#include "hud/FUIPage.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The thin page over the theater while its film plays: black over the play page's HUD area, and one close
/// button that ends the film. A scripted scene (the cinematic world) hides the button.
class FPageTheaterWorld final : public FUIPage {
public:
    static constexpr std::string_view cPageName = "PageTheaterWorld";
    static constexpr std::string_view cCloseSoundSet = "UI.Inventory.Close";
    static constexpr engine::Vector2 cCloseButtonSize{128.0f, 128.0f};
    static constexpr engine::Vector2 cCloseButtonOffset{-32.0f, -32.0f};

    std::string_view ClassName() const override { return "FPageTheaterWorld"; }

    /// Attaches the close button to the page's content, or takes it away.
    void ShowCloseButton(bool show);
    bool CloseButtonShown() const;
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FSprite* HUDCover() const { return mHUDCover.Get(); }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageTheaterWorld(std::string name);
    void OnMade() override;

private:
    void HandleClose(ui2d::FUIButton* button, ui2d::FTouch touch);

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<ui2d::FSprite> mHUDCover;
};

}  // namespace game
