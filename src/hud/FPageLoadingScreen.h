#pragma once

#include "hud/FUIPage.h"
#include "text/FLabelDropshadow.h"

namespace game {

/// The "Loading" caption that covers the screen while a level loads: over black from the menus, over the running
/// world when the play page is up.
class FPageLoadingScreen final : public FUIPage {
public:
    static constexpr float cCaptionPointSize = 48.0f;
    static constexpr engine::Vector2 cCaptionSize{1000.0f, 72.0f};

    std::string_view ClassName() const override { return "FPageLoadingScreen"; }
    void LayoutPage() override;
    void HandleAddedToStage() override;
    /// Whether the black backdrop is under the caption.
    bool ShowsBackdrop() const;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageLoadingScreen(std::string name) : FUIPage(std::move(name)) {}
    void OnMade() override;

private:
    engine::Ref<ui2d::FNode> mUIContainer;
    engine::Ref<ui2d::FSprite> mBGBackdrop;
    engine::Ref<text::FLabelDropshadow> mLoadingLabel;
};

/// The black square under a full-screen page, filling its container.
engine::Ref<ui2d::FSprite> MakeBlackBackdrop(ui2d::FNode& container);

}  // namespace game
