/*
 * Builds and lays out a framed dialog for derived pages to fill, and holds the world paused while
 * the page is on stage. The full-screen collider and the close button both lead to ClosePage,
 * which plays a sound and asks the HUD to pop the page. LayoutPage works from the outside in:
 * screen, frame, title, then content area, each size resting on the one before it. The pause is
 * taken when the page joins the stage and given back when it leaves, so it does not depend on how
 * the page was closed.
 */
#include "hud/FPageMeridian.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "hud/FHUD.h"
#include "hud/IPausableWorld.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr std::string_view cVerticalBorder = "DialogBorderOverlayV002.png";
constexpr std::string_view cHorizontalBorder = "DialogBorderOverlayH002.png";
constexpr float cElementBorders = -1.0f;

// The parent takes the new sprite into its tree, and the returned reference lets the page dock it
// later in LayoutPage.
engine::Ref<ui2d::FSprite> ChildSprite(ui2d::FNode& parent, std::string name, std::string_view element) {
    auto sprite = engine::Make<ui2d::FSprite>(std::move(name), element);
    sprite->SetParent(&parent);
    return sprite;
}

}  // namespace

FPageMeridian::FPageMeridian(std::string name) : FUIPage(std::move(name)) {}

void FPageMeridian::OnMade() {
    FUIPage::OnMade();
    mDialogCollider = engine::Make<ui2d::FUICollider>(Name + ".DialogCollider", false);
    mDialogCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", "Dialog002.png", cElementBorders);
    mBackground->SetParent(mDialog.Get());
    // Takes presses on the frame itself, so that only a press outside it reaches the dialog collider.
    mBackgroundCollider = engine::Make<ui2d::FUICollider>(Name + ".BackgroundCollider", false);
    mBackgroundCollider->SetParent(mBackground.Get());
    mBackgroundCollider->ExpandToFill(mBackground.Get());
    mBackgroundBorderLeft = ChildSprite(*mBackground, Name + ".BackgroundBorderLeft", cVerticalBorder);
    mBackgroundBorderRight = ChildSprite(*mBackground, Name + ".BackgroundBorderRight", cVerticalBorder);
    mBackgroundBorderTop = ChildSprite(*mBackground, Name + ".BackgroundBorderTop", cHorizontalBorder);
    mBackgroundBorderBottom = ChildSprite(*mBackground, Name + ".BackgroundBorderBottom", cHorizontalBorder);
    mTitle = engine::Make<text::FLabel>(Name + ".Title", "DefaultStyle", "[Title]", cTitlePointSize, true, true, false);
    mTitle->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mTitle->SetParent(mBackground.Get());
    mTitleLine = ChildSprite(*mBackground, Name + ".TitleLine", "TitleLine.png");
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + ".CloseButton");
    mCloseButton->SetBackground("Button004.png");
    mCloseButton->SetForegroundColor({1.0f, 0.0f, 0.0f, 1.0f});
    mCloseButton->SetText(text::FLoc::GetString("CloseButton"), "DefaultStyle", cCloseButtonPointSize, 0.0f);
    mCloseButton->SetParent(mBackground.Get());
    // The area outside the frame reacts to the press, the close button only to the release.
    mDialogCollider->AddSignalPress(this, &FPageMeridian::HandleDialogCollider);
    mCloseButton->AddHandleRelease(this, &FPageMeridian::HandleCloseButton);
    TransitionStyle = TransitionStyles::Scale;
    DarkenLower = true;
}

// Both closing handlers go through this virtual method, so an override in a derived page covers
// the button and the outside press alike. The sound manager and the HUD are checked separately:
// without sound the page still closes.
void FPageMeridian::ClosePage(std::string_view soundset) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundset);
    if (FApp::HUD) FApp::HUD->PopPage(this, false);
}

void FPageMeridian::HandleDialogCollider(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    ClosePage(cCloseSoundSet);
}

void FPageMeridian::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ClosePage(cCloseSoundSet);
}

void FPageMeridian::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Without a screen the sizes start from zero, and the layout still runs through.
    mDialogSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mDialog->DockInside(this, ui2d::InnerDock::Center, mDialogSize);
    mDialogCollider->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mDialogSize);
    // On a 1920 by 1080 screen the frame becomes 1728 by 864.
    mBackgroundSize = {mDialogSize.x * cBackgroundWidthFraction, mDialogSize.y * cBackgroundHeightFraction};
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mBackgroundSize);
    mBackgroundBorderLeft->DockInside(mBackground.Get(), ui2d::InnerDock::Left, cVerticalBorderSize);
    mBackgroundBorderRight->DockInside(mBackground.Get(), ui2d::InnerDock::Right, cVerticalBorderSize);
    mBackgroundBorderTop->DockInside(mBackground.Get(), ui2d::InnerDock::Top, cHorizontalBorderSize);
    mBackgroundBorderBottom->DockInside(mBackground.Get(), ui2d::InnerDock::Bottom, cHorizontalBorderSize);
    // One margin is taken off each side: a frame 1728 wide gives a title 1664 wide and 48 high.
    mTitleSize = {mBackgroundSize.x - 2.0f * mBorderMargin, cTitleHeight};
    // Positive y points up here, so the negative offset moves the title down from the top edge.
    mTitle->DockInside(mBackground.Get(), ui2d::InnerDock::Top, mTitleSize, {0.0f, -mBorderMargin});
    // Docked to the title rather than the frame, so the title has to be placed first.
    mTitleLine->DockOutside(mTitle.Get(), ui2d::OuterDock::Bottom, cTitleLineSize);
    // Three margins and the title's height come off the frame's height: 864 - 96 - 48 leaves 720,
    // at the title's width of 1664.
    mContentSize = {mTitleSize.x, mBackgroundSize.y - 3.0f * mBorderMargin - mTitleSize.y};
    mCloseButtonSize = cCloseButtonSize;
    // Moves the button one margin left and one margin up from the corner.
    mCloseButton->DockInside(mBackground.Get(), ui2d::InnerDock::BottomRight, mCloseButtonSize,
                             {-mBorderMargin, mBorderMargin});
    MarkDirtyRecursive();
}

void FPageMeridian::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // The page passes itself as the holder of the pause, and HandleRemovedFromStage must pass the
    // same pointer to give it back. With no pausable world nothing is held.
    if (IPausableWorld* world = CurrentPausableWorld()) world->HoldPause(this);
}

void FPageMeridian::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    // The world is asked for again rather than remembered, so the page keeps no pointer to a world
    // that may have gone.
    if (IPausableWorld* world = CurrentPausableWorld()) world->ReleasePause(this);
}

}  // namespace game
