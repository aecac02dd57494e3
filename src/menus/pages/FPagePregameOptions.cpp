/*
 * Runs the options box shown before a game starts. OnMade makes the stack and four buttons,
 * LayoutContent places the stack, and RefillContent puts the buttons into it. The sound switches
 * live in FSoundToggles, and their texts are read back from there after each toggle and whenever
 * the page comes on stage. Reset Save is a two-step path, a confirmation and then
 * ConfirmResetSave, and both steps refuse to wipe while FApp::World exists.
 */
#include "menus/pages/FPagePregameOptions.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FPlayerStats.h"
#include "core/FConsoleCore.h"
#include "debug/console/FConsole.h"
#include "hud/FHUD.h"
#include "menus/pages/FMenuDialogs.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FSoundToggles.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";

}  // namespace

// The last three braces carry the box size, the button size and a flag; LayoutContent and
// RefillContent read the two sizes back through BoxSize and TextButtonSize.
FPagePregameOptions::FPagePregameOptions(std::string name)
    : FPageModalMenu(std::move(name), {"DialogPause", "Options", {600.0f, 700.0f}, {500.0f, 72.0f}, true}) {}

void FPagePregameOptions::OnMade() {
    FPageModalMenu::OnMade();
    mButtonStack =
        engine::Make<ui2d::FNodeStack>(Name + ".PauseButtons", ui2d::FNodeStack::Modes::CenteredY, cButtonMargin);
    mButtonStack->SetParent(Box());
    mSoundFXButton = MakeButton(".SoundFXButton", "SoundFXButtonOn", &FPagePregameOptions::HandleSoundFXButton);
    mMusicButton = MakeButton(".MusicButton", "MusicButtonOn", &FPagePregameOptions::HandleMusicButton);
    mAboutButton = MakeButton(".AboutButton", "AboutButton", &FPagePregameOptions::HandleAboutButton);
    mResetSaveButton = MakeButton(".ResetSaveButton", "ResetSaveButton", &FPagePregameOptions::HandleResetSaveButton);
    // Set apart by colour because this button leads to the loss of all save slots.
    mResetSaveButton->SetColor(ui2d::FColorNames::Get("MeridianRed"));
}

// Binds the given member function as the release handler, so one call makes a working button. No
// parent is set here: the button reaches the box when RefillContent stacks it, and until then only
// the returned reference holds it.
engine::Ref<ui2d::FUIButton> FPagePregameOptions::MakeButton(const std::string& suffix, const std::string& textId,
                                                             void (FPagePregameOptions::*handler)(ui2d::FUIButton*,
                                                                                                  ui2d::FTouch)) {
    auto button = engine::Make<ui2d::FUIButton>(Name + suffix);
    button->SetText(text::FLoc::GetString(textId), std::string(cStyle), cButtonPointSize, 0.0f);
    button->AddHandleRelease(this, handler);
    return button;
}

void FPagePregameOptions::LayoutContent() {
    // The stack's size follows from the box, less the side margin and the height taken by other
    // content, so a new box size needs no change here.
    mButtonStack->DockInside(Box(), ui2d::InnerDock::Bottom, BoxSize().x - cContentSideMargin,
                             BoxSize().y - cContentHeightTaken, 0.0f, cTitleInset);
}

void FPagePregameOptions::RefillContent() {
    // Clearing first lets the refill run any number of times without doubling a button.
    mButtonStack->ClearStack(false);
    // The order on screen comes from this list, not from the order of creation in OnMade: About
    // stands before the switches and Reset Save at the end.
    for (ui2d::FUIButton* button :
         {mAboutButton.Get(), mSoundFXButton.Get(), mMusicButton.Get(), mResetSaveButton.Get()})
        mButtonStack->StackChild(button, TextButtonSize(), {0.0f, 0.0f});
}

void FPagePregameOptions::HandleAddedToStage() {
    FPageModalMenu::HandleAddedToStage();
    SyncButtonText();
}

void FPagePregameOptions::SyncButtonText() {
    // The text names the present state, not what a tap will do: effects that are on show
    // "SoundFXButtonOn".
    mSoundFXButton->SetText(text::FLoc::GetString(FSoundToggles::EffectsOn() ? "SoundFXButtonOn" : "SoundFXButtonOff"));
    mMusicButton->SetText(text::FLoc::GetString(FSoundToggles::MusicOn() ? "MusicButtonOn" : "MusicButtonOff"));
}

void FPagePregameOptions::HandleSoundFXButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FSoundToggles::ToggleEffects();
    SyncButtonText();
}

void FPagePregameOptions::HandleMusicButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FSoundToggles::ToggleMusic();
    SyncButtonText();
}

void FPagePregameOptions::HandleAboutButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FSoundToggles::PlayInterfaceSound("UIButton");
    FHUD* hud = FApp::HUD.Get();
    // A set hook wins over the HUD's page even when it returns null; in that case nothing is
    // pushed. Without a hook the HUD's page is taken, or null if there is no HUD.
    FUIPage* about = AboutPage ? AboutPage() : hud ? hud->PageAbout.Get() : nullptr;
    // The HUD is tested again because the hook can supply a page while no HUD exists.
    if (hud && about) hud->PushPage(about, true, false);
}

void FPagePregameOptions::HandleResetSaveButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (!FApp::PlayerStats || !FApp::PlayerData) return;
    // Refused before the question is put, with a sound and a console error, so the player is not
    // asked to confirm something that cannot be done.
    if (FApp::World) {
        FSoundToggles::PlayInterfaceSound("UIFail");
        core::FConsoleCore::Error(cResetRefused);
        return;
    }
    // The callback holds the page weakly, so an answer after the page has gone wipes nothing.
    FMenuDialogs::Confirm("ResetSave.Title", "ResetSave.Details", [page = engine::Weak<FPagePregameOptions>(this)] {
        if (FPagePregameOptions* self = page.Get()) self->ConfirmResetSave();
    });
}

void FPagePregameOptions::ConfirmResetSave() {
    // The world may have come while the question was up; a running game keeps its slots.
    if (!FApp::PlayerStats || FApp::World) return;
    FSoundToggles::PlayInterfaceSound("UIButton");
    // The wipe must precede CheckForLostSaves below, which is to look at the state the wipe leaves
    // behind.
    FApp::PlayerStats->FullWipePlayerState();
    FHUD* hud = FApp::HUD.Get();
    // The cast gives null for a page of another type, and a title page that is off stage is left
    // alone; the wipe stands in either case.
    auto* title = hud ? dynamic_cast<FPageMeridianMainMenu*>(hud->PageMeridianMainMenu.Get()) : nullptr;
    if (title && title->OnStage()) title->CheckForLostSaves();
}

void FPagePregameOptions::ScreenShotOn() {
    if (On) Dialog()->SetVisible(false);
}

void FPagePregameOptions::ScreenShotOff() {
    if (On) Dialog()->SetVisible(true);
}

void FPagePregameOptions::HandleConsoleButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FSoundToggles::PlayInterfaceSound("UIButton");
    if (FConsole::ToggleConsolePanel) FConsole::ToggleConsolePanel();
}

void FPagePregameOptions::HandleBugButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // Without a report hook the tap does nothing.
    if (FPageOkDialog::ReportBug) FPageOkDialog::ReportBug();
}

}  // namespace game
