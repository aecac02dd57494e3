#pragma once

#include <string>
#include <string_view>

#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

/// A short error notice: a translucent black band along the bottom of the screen with the error text, which goes
/// away two seconds after the last error. It neither blocks nor darkens the pages below, which keep their input.
class FPageGenericError final : public FUIPage {
public:
    static constexpr std::string_view cPageName = "GenericError";
    static constexpr float cShowSeconds = 2.0f;
    static constexpr float cBandWidthFraction = 0.5f;
    static constexpr float cBandHeight = 96.0f;
    /// Flush with the screen's bottom edge: a band higher up covered the lower half of the title's "Light the
    /// Lamp"; down here it covers only the copyright line on the title and the world's bottom rows in play.
    static constexpr engine::Vector2 cBandOffset{0.0f, 0.0f};
    static constexpr float cLabelInset = 4.0f;
    static constexpr float cBackgroundAlpha = 0.7f;
    static constexpr float cPointSize = 48.0f;

    std::string_view ClassName() const override { return "FPageGenericError"; }

    /// Shows the text for two seconds, putting the page on the HUD when it is not there; each error restarts the
    /// time. The flag changes nothing.
    void TurnOnError(const std::string& text, bool immediate = false);
    /// Takes the banner off at once. The flag changes nothing.
    void TurnOffError(bool immediate = false);
    void CloseDialog();

    float ErrorTimer() const { return mErrorTimer; }
    ui2d::FNode* ErrorNode() const { return mErrorNode.Get(); }
    text::FLabel* ErrorLabel() const { return mErrorLabel.Get(); }
    ui2d::FSlicedSprite* ErrorBackground() const { return mErrorBackground.Get(); }

    void HandleAddedToStage() override;
    void HandleUpdate() override;
    void LayoutPage() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageGenericError();
    void OnMade() override;

private:
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FNode> mErrorNode;
    engine::Ref<ui2d::FSlicedSprite> mErrorBackground;
    engine::Ref<text::FLabel> mErrorLabel;
    float mErrorTimer = 0.0f;
};

}  // namespace game
