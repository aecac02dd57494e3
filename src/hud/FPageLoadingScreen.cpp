/*
 * Shows a centred caption over a black backdrop that comes and goes with the page beneath. OnMade
 * builds both, and each time the page joins the stage HandleAddedToStage decides afresh whether
 * the backdrop belongs in the tree.
 */
#include "hud/FPageLoadingScreen.h"

#include "app/FApp.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"

namespace game {

namespace {
constexpr std::string_view cBlackSquare = "BlackSquare.png";
}

// The caller must keep the returned reference if it wants to take the backdrop out and put it back
// later. The container has to exist already, as the sprite is parented to it and sized by it.
engine::Ref<ui2d::FSprite> MakeBlackBackdrop(ui2d::FNode& container) {
    auto backdrop = engine::Make<ui2d::FSprite>(std::string(cBlackSquare), cBlackSquare);
    backdrop->SetParent(&container);
    backdrop->ExpandToFill(&container);
    return backdrop;
}

void FPageLoadingScreen::OnMade() {
    FUIPage::OnMade();
    mUIContainer = engine::Make<ui2d::FNode>("UIContainer");
    mUIContainer->SetParent(this);
    mUIContainer->ExpandToFill(this);
    mBGBackdrop = MakeBlackBackdrop(*mUIContainer);
    mLoadingLabel = engine::Make<text::FLabelDropshadow>(
        Name + ".Subtitle", "DefaultStyle", text::FLoc::GetString("Loading"), cCaptionPointSize, true, true, false);
    mLoadingLabel->SetTextColor(engine::Color::White(), FUI::Colors::MeridianRed());
    mLoadingLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mLoadingLabel->SetParent(mUIContainer.Get());
}

void FPageLoadingScreen::LayoutPage() {
    FUIPage::LayoutPage();
    mLoadingLabel->DockInside(mUIContainer.Get(), ui2d::InnerDock::Center, cCaptionSize);
}

bool FPageLoadingScreen::ShowsBackdrop() const {
    return mBGBackdrop->Parent() == mUIContainer.Get();
}

void FPageLoadingScreen::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    const FHUD* hud = FApp::HUD.Get();
    // Without a HUD or a play page the answer is false, so the backdrop stays.
    const bool overWorld = hud && hud->PageMeridianWorld && hud->PageMeridianWorld->On;
    if (overWorld) {
        // Only the parent link is cut; mBGBackdrop still holds the sprite for a later showing over
        // the menus.
        if (ShowsBackdrop()) mBGBackdrop->Unparent();
        return;
    }
    if (ShowsBackdrop()) return;
    // Put back under the caption, where it was made, rather than over it.
    mBGBackdrop->SetParent(mUIContainer.Get());
    mBGBackdrop->MoveToBottom();
}

}  // namespace game
