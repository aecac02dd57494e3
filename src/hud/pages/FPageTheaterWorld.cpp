/*
 * Lays a full-screen page over the theater while its film plays. The nodes are built once in
 * OnMade, sized again on each layout, and slid in and out by the stage callbacks. Arrival pushes
 * the world page aside by one screen width and removal puts it back at zero, so the two callbacks
 * have to stay matched. The close button only asks the theater world to end, and whether it shows
 * is read from its parent rather than from a flag.
 */
#include "hud/pages/FPageTheaterWorld.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "hud/pages/FOverWorldPages.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"
#include "world/theater/FWorldTheater.h"

namespace game {

namespace {

constexpr std::string_view cColliderName = "TheaterMenu";
constexpr std::string_view cDialogName = "DialogTheaterMenu";
constexpr std::string_view cCloseBackground = "ButtonClose.png";
constexpr std::string_view cCoverElement = "BlackSquare.png";

// Without a screen this gives zero, so the page docks at zero size and the world page is shifted
// by nothing.
engine::Vector2 ScreenSize() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
}

}  // namespace

FPageTheaterWorld::FPageTheaterWorld(std::string name) : FUIPage(std::move(name)) {}

void FPageTheaterWorld::OnMade() {
    FUIPage::OnMade();
    TransitionStyle = TransitionStyles::Fade;
    // A full-screen blocker: nothing under the page takes a touch.
    mCollider = engine::Make<ui2d::FUICollider>(std::string(cColliderName), false);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(std::string(cDialogName));
    mDialog->SetParent(this);
    // The cover and the close button hang from the dialog node, not from the page, so they move
    // with it when the dialog is handed to a transition.
    mHUDCover = engine::Make<ui2d::FSprite>(Name + ".HUDCover", cCoverElement);
    mHUDCover->SetParent(mDialog.Get());
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + ".CloseButton");
    mCloseButton->SetBackground(cCloseBackground);
    mCloseButton->SetParent(mDialog.Get());
    mCloseButton->AddHandleTap(this, &FPageTheaterWorld::HandleClose);
}

// The parent link is the whole state, and both branches test it first, so a repeated call changes
// nothing. The page's own reference keeps the button alive while it is detached.
void FPageTheaterWorld::ShowCloseButton(bool show) {
    if (show) {
        if (mCloseButton->Parent() != mDialog.Get()) mCloseButton->SetParent(mDialog.Get());
        return;
    }
    if (mCloseButton->Parent()) mCloseButton->Unparent();
}

bool FPageTheaterWorld::CloseButtonShown() const {
    return mCloseButton->Parent() == mDialog.Get();
}

void FPageTheaterWorld::LayoutPage() {
    FUIPage::LayoutPage();
    const engine::Vector2 screen = ScreenSize();
    mCollider->DockInside(this, ui2d::InnerDock::Center, screen);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screen);
    // The HUD area lies along the right side on a widescreen and along the top otherwise; with no
    // screen the top is taken.
    const ui2d::FScreen* shown = ui2d::Tessera::Screen();
    const bool widescreen = shown && shown->IsWidescreen();
    mHUDCover->DockInside(mDialog.Get(), widescreen ? ui2d::InnerDock::Right : ui2d::InnerDock::Top,
                          FOverWorldPages::HUDSize());
    mCloseButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopRight, cCloseButtonSize, cCloseButtonOffset);
    MarkDirtyRecursive();
}

void FPageTheaterWorld::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    FOverWorldPages::ReadyDialogForArrival(*mDialog);
    TransitionIn(mDialog.Get());
    // The play page steps aside, so that none of its buttons can be touched under the film.
    FOverWorldPages::SetWorldPageX(ScreenSize().x);
    // Undoes a ShowCloseButton(false) left from an earlier showing, since the same button is kept
    // between showings.
    ShowCloseButton(true);
}

void FPageTheaterWorld::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    FUIPage::TransitionOut(mDialog.Get());
    FOverWorldPages::SetWorldPageX(0.0f);
}

// In a world that is no theater the cast gives null, and the tap only plays the sound.
void FPageTheaterWorld::HandleClose(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // The page stays until the theater leaves, which removes every page.
    if (auto* theater = dynamic_cast<FWorldTheater*>(FWorld::Current())) theater->ExitTheater();
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSoundSet);
}

}  // namespace game
