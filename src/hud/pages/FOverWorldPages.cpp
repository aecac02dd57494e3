/*
 * Gives the pages over the running world their shared stacking flags, measurements and access to
 * the play page. The HUD size is sought in three steps: the play page's own answer, then the
 * screen and the world's camera factor, then fixed sizes.
 */
#include "hud/pages/FOverWorldPages.h"

#include "app/FApp.h"
#include "hud/FHUD.h"
#include "ui2d/FNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

void FOverWorldPages::SetStackFlags(FUIPage& page) {
    page.Modal = true;
    page.DarkenLower = true;
    page.TransitionStyle = FUIPage::TransitionStyles::Fade;
}

engine::Vector2 FOverWorldPages::HUDSize() {
    const FHUD* hud = FApp::HUD.Get();
    if (const auto* page = hud ? dynamic_cast<const IWorldPage*>(hud->PageMeridianWorld.Get()) : nullptr) {
        const engine::Vector2 size = page->HUDSize();
        // A size with a zero or negative side is not used, and the calculation from the screen
        // takes over.
        if (size.x > 0.0f && size.y > 0.0f) return size;
    }
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    if (!screen) return {cFallbackHUDWidth, cFallbackHUDHeight};
    const engine::Vector2 size = screen->Size();
    const FWorld* world = FWorld::Current();
    if (screen->IsWidescreen()) {
        // The HUD gets what the camera leaves: on a screen 1000 wide, a camera factor of 0.75
        // leaves 250.
        const float width = world ? size.x - size.x * world->CameraFactor().x : cFallbackHUDWidth;
        return {width, size.y};
    }
    const float height = world ? size.y - size.y * world->CameraFactor().y : cFallbackHUDHeight;
    return {size.x, height};
}

void FOverWorldPages::SetWorldPageX(float x) {
    FHUD* hud = FApp::HUD.Get();
    if (!hud || !hud->PageMeridianWorld) return;
    hud->PageMeridianWorld->SetX(x);
}

const FProtoWorld* FOverWorldPages::CurrentProtoWorld() {
    const FWorld* world = FWorld::Current();
    return world ? world->ProtoWorld() : nullptr;
}

void FOverWorldPages::ReadyDialogForArrival(ui2d::FNode& dialog) {
    // The tweens go first, as a fade still running would overwrite the alpha set next.
    dialog.KillTweens(false);
    dialog.SetAlpha(1.0f);
}

}  // namespace game
