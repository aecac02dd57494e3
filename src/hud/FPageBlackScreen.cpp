/*
 * Stretches a container over the page and fills it with the black backdrop made by the loading
 * page's helper.
 */
#include "hud/FPageBlackScreen.h"

#include "hud/FPageLoadingScreen.h"
#include "ui2d/FSprite.h"

namespace game {

void FPageBlackScreen::OnMade() {
    FUIPage::OnMade();
    mUIContainer = engine::Make<ui2d::FNode>("UIContainer");
    mUIContainer->SetParent(this);
    mUIContainer->ExpandToFill(this);
    mBGBackdrop = MakeBlackBackdrop(*mUIContainer);
}

}  // namespace game
