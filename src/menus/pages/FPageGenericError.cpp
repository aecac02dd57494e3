/*
 * Shows an error text on a page of its own and takes it away after a countdown. TurnOnError puts
 * the page on the HUD, sets the text and starts mErrorTimer; HandleUpdate runs the timer down and
 * calls TurnOffError, which removes the page again. The timer is the only record of a running
 * notice, and zero means that none is counting.
 */
#include "menus/pages/FPageGenericError.h"

#include <cmath>
#include <limits>

#include "app/FApp.h"
#include "engine/Time.h"
#include "hud/FHUD.h"
#include "menus/pages/FSoundToggles.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {
namespace {

constexpr std::string_view cBackgroundElement = "BlackSquare.png";
/// The element's own borders.
constexpr float cElementBorders = -1.0f;

}  // namespace

FPageGenericError::FPageGenericError() : FUIPage(std::string(cPageName)) {}

void FPageGenericError::OnMade() {
    FUIPage::OnMade();
    mDialog = engine::Make<ui2d::FNode>("GenericErrorDialog");
    mDialog->SetParent(this);
    mErrorNode = engine::Make<ui2d::FNode>("GenericErrorNode");
    mErrorNode->SetParent(mDialog.Get());
    mErrorBackground =
        engine::Make<ui2d::FSlicedSprite>(Name + ".Error.Background", cBackgroundElement, cElementBorders);
    mErrorBackground->SetAlpha(cBackgroundAlpha);
    mErrorBackground->SetParent(mErrorNode.Get());
    mErrorLabel =
        engine::Make<text::FLabel>(Name + ".Error.Label", "DefaultStyle", std::string(), cPointSize, true, true, false);
    mErrorLabel->SetColor(ui2d::FColorNames::Get("UIError"));
    mErrorLabel->SetWrap(true);
    mErrorLabel->SetParent(mErrorNode.Get());
}

void FPageGenericError::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 size = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mDialog->DockInside(this, ui2d::InnerDock::Center, size);
    // Rounded down to a whole number: a screen 1921 wide gives 960.5 and so a band of 960, with a
    // label of 956 by 92 inside it.
    const float width = std::floor(size.x * cBandWidthFraction);
    mErrorNode->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, {width, cBandHeight}, cBandOffset);
    mErrorBackground->DockInside(mErrorNode.Get(), ui2d::InnerDock::Center, {width, cBandHeight});
    mErrorLabel->DockInside(mErrorNode.Get(), ui2d::InnerDock::Center,
                            {width - cLabelInset, cBandHeight - cLabelInset});
    mErrorLabel->SetClipWidth(width - cLabelInset);
    MarkDirtyRecursive();
}

void FPageGenericError::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // The dialog gets its place and size before the transition starts to act on it.
    LayoutPage();
    TransitionIn(mDialog.Get());
}

void FPageGenericError::HandleUpdate() {
    FUIPage::HandleUpdate();
    // Without this an idle page would call TurnOffError on every update.
    if (mErrorTimer <= 0.0f) return;
    mErrorTimer -= engine::Time::DeltaTime();
    if (mErrorTimer <= std::numeric_limits<float>::denorm_min()) TurnOffError();
}

void FPageGenericError::TurnOnError(const std::string& text, bool /*immediate*/) {
    if (!mErrorNode || !mErrorLabel) return;
    FHUD* hud = FApp::HUD.Get();
    // A second error may come while the page is still up, and then it must not be pushed again.
    if (hud && !hud->PageOpen(this)) hud->PushPage(this, true, false);
    FSoundToggles::PlayInterfaceSound("UIFail");
    mErrorLabel->SetText(text);
    // Set and not added to: an error 1.5 seconds after another keeps the band up until 3.5 seconds
    // after the first.
    mErrorTimer = cShowSeconds;
}

void FPageGenericError::TurnOffError(bool /*immediate*/) {
    if (!mErrorNode || !mErrorNode->Visible()) return;
    // Removed wherever it lies: a page pushed above the banner meanwhile must not keep it up for good.
    if (FHUD* hud = FApp::HUD.Get()) hud->RemovePage(this);
    // Also ends the countdown when the notice is taken off before its time.
    mErrorTimer = 0.0f;
}

void FPageGenericError::CloseDialog() {
    FSoundToggles::PlayInterfaceSound("UIButtonClose");
    TransitionOut(mDialog.Get());
}

}  // namespace game
