/*
 * Builds the pause box's three text buttons and answers taps on them. OnMade creates the buttons,
 * LayoutContent stacks them again on each pass, and SyncButtonText reads both sound switches from
 * FSoundToggles, so the page holds no switch state of its own. Resume hands over to the world page
 * when that is an IWorldPage, and otherwise releases the pause itself. Quit runs through a yes/no
 * dialog into ConfirmMainMenu, which resets the stats before it ends the world.
 */
#include "menus/pages/FPagePause.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "debug/console/FConsole.h"
#include "hud/FHUD.h"
#include "hud/IPausableWorld.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FSoundToggles.h"
#include "text/FLoc.h"
#include "world/IWorldPage.h"

namespace game {

namespace {
constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cPressSound = "UIButton";
constexpr float cButtonTextBorder = 0.0f;
}  // namespace

FPagePause::FPagePause(std::string name)
    : FPageModalMenu(std::move(name), {"DialogPause", "Paused", cSize, cTextButtonSize, true}) {}

// Parents the button to mButtonStack, so the stack must exist before the first call. The suffix is
// joined to the page's name: a page named "Pause" and ".QuitButton" give "Pause.QuitButton".
engine::Ref<ui2d::FUIButton> FPagePause::MakeTextButton(const std::string& suffix, const std::string& textId) {
    auto button = engine::Make<ui2d::FUIButton>(Name + suffix);
    button->SetText(text::FLoc::GetString(textId), std::string(cStyle), cButtonPointSize, cButtonTextBorder);
    button->SetParent(mButtonStack.Get());
    return button;
}

void FPagePause::OnMade() {
    FPageModalMenu::OnMade();
    mButtonStack =
        engine::Make<ui2d::FNodeStack>(Name + ".PauseButtons", ui2d::FNodeStack::Modes::CenteredY, cButtonMargin);
    mButtonStack->SetParent(Box());
    mQuitButton = MakeTextButton(".QuitButton", "QuitGameButton");
    mQuitButton->AddHandleRelease(this, &FPagePause::HandleQuitButton);
    // The "On" texts of the two switches are only a start; HandleAddedToStage sets the true ones
    // through SyncButtonText.
    mSoundFXButton = MakeTextButton(".SoundFXButton", "SoundFXButtonOn");
    mSoundFXButton->AddHandleRelease(this, &FPagePause::HandleSoundFXButton);
    mMusicButton = MakeTextButton(".MusicButton", "MusicButtonOn");
    mMusicButton->AddHandleRelease(this, &FPagePause::HandleMusicButton);
    // Comes last because LayoutContent uses the stack and all three buttons without null checks.
    LayoutPage();
}

void FPagePause::LayoutContent() {
    mButtonStack->DockInside(Box(), ui2d::InnerDock::Bottom, cButtonStackSize, {0.0f, cButtonStackOffset});
    // Emptied first so that a repeated layout does not stack the same buttons twice; the members'
    // references keep the buttons alive meanwhile.
    mButtonStack->ClearStack(false);
    // This list sets the stacking order. Three buttons of 72 with two gaps of 16 need 248 units,
    // well within the stack's height of 564.
    for (ui2d::FUIButton* button : {mQuitButton.Get(), mSoundFXButton.Get(), mMusicButton.Get()})
        mButtonStack->StackChild(button, cTextButtonSize, {0.0f, 0.0f});
}

void FPagePause::HandleAddedToStage() {
    FPageModalMenu::HandleAddedToStage();
    SyncButtonText();
}

void FPagePause::SyncButtonText() {
    mSoundFXButton->SetText(text::FLoc::GetString(FSoundToggles::EffectsOn() ? "SoundFXButtonOn" : "SoundFXButtonOff"));
    mMusicButton->SetText(text::FLoc::GetString(FSoundToggles::MusicOn() ? "MusicButtonOn" : "MusicButtonOff"));
}

void FPagePause::HandleSoundFXButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // A tap that comes while the page takes no actions changes neither the setting nor the text.
    if (!AcceptsActions()) return;
    FSoundToggles::ToggleEffects();
    SyncButtonText();
}

void FPagePause::HandleMusicButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (!AcceptsActions()) return;
    FSoundToggles::ToggleMusic();
    SyncButtonText();
}

void FPagePause::Resume() {
    FHUD* hud = FApp::HUD.Get();
    // TapOutside and EscapeAction call Resume without asking AcceptsActions, so the state is
    // tested here: a second tap while the box is already leaving does nothing.
    if (!hud || !hud->PageMeridianWorld || !On || TransitionOutInProgress) return;
    // The play page owns the pause menu; a stand-in world page is answered here in the same way.
    if (auto* playPage = dynamic_cast<IWorldPage*>(hud->PageMeridianWorld.Get())) {
        // The return leaves sound, release and transition to the world page, so they are not
        // started a second time from here.
        playPage->HidePauseMenu();
        return;
    }
    FSoundToggles::PlayInterfaceSound(cCloseSound);
    // The pause is released under this page's own pointer, and before the transition, so play does
    // not wait for the box to leave.
    if (IPausableWorld* world = CurrentPausableWorld()) world->ReleasePause(this);
    TransitionOut();
}

void FPagePause::HandleResumeButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (AcceptsActions()) Resume();
}

// g++ 12 at -O2 sees the copies of one weak link dropped in a row and warns that a later one reads the cell that
// an earlier one freed (-Wuse-after-free); a cell is freed only when its last link drops.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
void FPagePause::HandleQuitButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FHUD* hud = FApp::HUD.Get();
    if (!hud || !AcceptsActions()) return;
    FSoundToggles::PlayInterfaceSound(cPressSound);
    // The dialog keeps its callbacks for as long as it is open. A weak link lets an answer given
    // after the page is gone do nothing.
    const engine::Weak<FPagePause> self(this);
    auto confirm = [self] {
        if (FPagePause* page = self.Get()) page->ConfirmMainMenu();
    };
    hud->OpenYesNoDialog(text::FLoc::GetString("Pause.QuitGame.Title"), text::FLoc::GetString("Pause.QuitGame.Details"),
                         text::FLoc::GetString("YesButton"), confirm, text::FLoc::GetString("NoButton"), {}, confirm,
                         {}, TransitionStyles::Right, FPageOkDialog::AndroidBackButtonType::Button1);
}
#pragma GCC diagnostic pop

void FPagePause::ConfirmMainMenu() {
    FSoundToggles::PlayInterfaceSound(cPressSound);
    // Tested again after the question: if the world has ended meanwhile, the stats stay as they
    // are and the page starts no transition.
    if (!FApp::World) return;
    // Play since the last save point is dropped; the file is not written here.
    if (FApp::PlayerStats) FApp::PlayerStats->Reset();
    FApp::DestroyWorld(true);
    TransitionOut();
}

void FPagePause::ScreenShotOn() {
    // Acts only while the page is on, so a screenshot taken at other times leaves the dialog's
    // visibility alone.
    if (On) Dialog()->SetVisible(false);
}

void FPagePause::ScreenShotOff() {
    if (On) Dialog()->SetVisible(true);
}

void FPagePause::HandleConsoleButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FSoundToggles::PlayInterfaceSound(cPressSound);
    // The panel hook may be unset; the tap then gives only its sound.
    if (FConsole::ToggleConsolePanel) FConsole::ToggleConsolePanel();
}

void FPagePause::HandleBugButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (FPageOkDialog::ReportBug) FPageOkDialog::ReportBug();
}

}  // namespace game
