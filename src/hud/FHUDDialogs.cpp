/*
 * Builds message dialogs on demand and puts them on the HUD's page stack. Each opener makes a
 * fresh page with its title and body, adds its buttons and any model, sprite or spinner, then has
 * it finalized and pushed with its transition and back button already set. Callers get a raw
 * pointer, good only while something such as the stack still holds the page. The closers work down
 * from the top of the stack, and the string picker is opened in two steps so that the caller can
 * work on it in between.
 */
#include "hud/FHUD.h"
#include "hud/pages/FPageConversationDialog.h"
#include "menus/pages/FPageStringPicker.h"
#include "text/FFont.h"
#include "text/FLoc.h"

namespace game {

namespace {
// The yes/no dialog also uses the OK name, and the model and sprite dialogs share the character
// name, so a name alone does not tell the variants apart.
constexpr std::string_view cOkDialogName = "OkDialog";
constexpr std::string_view cWaitDialogName = "WaitDialog";
constexpr std::string_view cCharacterDialogName = "CharacterDialog";

// Gives the dialog its text only. The caller still has to add the buttons and any artwork, and
// must keep the returned reference until the page has been pushed.
engine::Ref<FPageOkDialog> TextDialog(std::string_view name, const std::string& title, const std::string& body,
                                      bool useMarkup) {
    auto dialog = engine::Make<FPageOkDialog>(std::string(name));
    dialog->SetupText(title, body, useMarkup, FHUD::cDialogBodyPointSize);
    return dialog;
}
}  // namespace

// The last step for every opener except the wait dialog. Buttons and artwork must be in place
// before this call, because it finalizes the page first and pushes it straight afterwards.
FPageOkDialog* FHUD::PushDialog(FPageOkDialog& dialog, FUIPage::TransitionStyles transition,
                                BackButton androidBackButton) {
    dialog.SetupFinalize();
    dialog.TransitionStyle = transition;
    dialog.AndroidBackButton = androidBackButton;
    PushPage(&dialog, true, false);
    return &dialog;
}

FPageOkDialog* FHUD::OpenOkDialog(const std::string& titleText, const std::string& bodyText, DialogAction okPress,
                                  DialogAction returnPress, DialogAction escapePress,
                                  FUIPage::TransitionStyles transition, BackButton androidBackButton) {
    return OpenPlainOkDialog(titleText, bodyText, true, std::move(okPress), std::move(returnPress),
                             std::move(escapePress), transition, androidBackButton);
}

// Differs from OpenOkDialog only in the markup flag, so it suits text whose characters must not be
// read as markup.
FPageOkDialog* FHUD::OpenOkDialogNoMarkup(const std::string& titleText, const std::string& bodyText,
                                          DialogAction okPress, DialogAction returnPress, DialogAction escapePress,
                                          FUIPage::TransitionStyles transition, BackButton androidBackButton) {
    return OpenPlainOkDialog(titleText, bodyText, false, std::move(okPress), std::move(returnPress),
                             std::move(escapePress), transition, androidBackButton);
}

// The actions are taken by value and moved on into the dialog, so they are empty here once the
// button has been set up.
FPageOkDialog* FHUD::OpenPlainOkDialog(const std::string& titleText, const std::string& bodyText, bool useMarkup,
                                       DialogAction okPress, DialogAction returnPress, DialogAction escapePress,
                                       FUIPage::TransitionStyles transition, BackButton androidBackButton) {
    auto dialog = TextDialog(cOkDialogName, titleText, bodyText, useMarkup);
    dialog->SetupSingleButton(text::FLoc::GetString("OkButton"), cDialogButtonWidth, std::move(okPress),
                              std::move(returnPress), std::move(escapePress));
    return PushDialog(*dialog, transition, androidBackButton);
}

// Both button labels come from the caller, ready to show, whereas the plain OK dialog looks its
// label up. Markup is on for the body.
FPageOkDialog* FHUD::OpenYesNoDialog(const std::string& titleText, const std::string& bodyText,
                                     const std::string& buttonText0, DialogAction press0,
                                     const std::string& buttonText1, DialogAction press1, DialogAction returnPress,
                                     DialogAction escapePress, FUIPage::TransitionStyles transition,
                                     BackButton androidBackButton) {
    auto dialog = TextDialog(cOkDialogName, titleText, bodyText, true);
    dialog->SetupDoubleButton(buttonText0, std::move(press0), buttonText1, std::move(press1), std::move(returnPress),
                              std::move(escapePress));
    PushDialog(*dialog, transition, androidBackButton);
    ++text::FFont::DF_GlobalCounter;
    return dialog.Get();
}

// Goes through the same steps as PushDialog, but by hand, so that the spinner can be turned on
// after the page is finalized and before it is pushed.
FPageOkDialog* FHUD::OpenWaitDialog(const std::string& titleText, const std::string& bodyText, DialogAction cancelPress,
                                    DialogAction returnPress, DialogAction escapePress,
                                    FUIPage::TransitionStyles transition, bool cancelButton) {
    auto dialog = TextDialog(cWaitDialogName, titleText, bodyText, true);
    dialog->SetupSingleButton(text::FLoc::GetString("CancelButton"), cDialogButtonWidth, std::move(cancelPress),
                              std::move(returnPress), std::move(escapePress));
    // The button is set up in either case and only hidden here, so the cancel, return and escape
    // actions are still handed to the dialog.
    if (!cancelButton) dialog->SetButton0Visible(false);
    dialog->SetupFinalize();
    dialog->TransitionStyle = transition;
    dialog->TurnOnSpinner();
    // The back button stands for the cancel button only while that button can be seen. With it
    // hidden, None is passed instead of Button0.
    dialog->AndroidBackButton = cancelButton ? BackButton::Button0 : BackButton::None;
    PushPage(dialog.Get(), true, false);
    return dialog.Get();
}

// Markup is on, and the model goes in before the button and before PushDialog finalizes the page.
// The whole-number width is turned into the float that the button setup takes.
FPageOkDialog* FHUD::OpenVisualOkDialog(const FVisualDefinition* visualDefinition, const std::string& animName,
                                        const std::string& titleText, const std::string& bodyText,
                                        const std::string& buttonText, int buttonWidth, DialogAction okPress,
                                        DialogAction returnPress, DialogAction escapePress,
                                        FUIPage::TransitionStyles transition, BackButton androidBackButton) {
    auto dialog = TextDialog(cCharacterDialogName, titleText, bodyText, true);
    dialog->SetupModel(visualDefinition, animName);
    dialog->SetupSingleButton(buttonText, static_cast<float>(buttonWidth), std::move(okPress), std::move(returnPress),
                              std::move(escapePress));
    return PushDialog(*dialog, transition, androidBackButton);
}

// Follows the same path as the model dialog, with up to three sprites and a size in place of the
// model and its animation.
FPageOkDialog* FHUD::OpenSpriteOkDialog(const std::string& sprite, const std::string& backSprite,
                                        const std::string& foreSprite, engine::Vector2 spriteSize,
                                        const std::string& titleText, const std::string& bodyText,
                                        const std::string& buttonText, int buttonWidth, DialogAction okPress,
                                        DialogAction returnPress, DialogAction escapePress,
                                        FUIPage::TransitionStyles transition, BackButton androidBackButton) {
    auto dialog = TextDialog(cCharacterDialogName, titleText, bodyText, true);
    dialog->SetupSprite(sprite, backSprite, foreSprite, spriteSize);
    dialog->SetupSingleButton(buttonText, static_cast<float>(buttonWidth), std::move(okPress), std::move(returnPress),
                              std::move(escapePress));
    return PushDialog(*dialog, transition, androidBackButton);
}

// Stops at the first page of another kind, so dialogs beneath it stay open: with a menu, a dialog,
// a picker and a dialog from bottom to top, only the last one goes. The loop relies on PopPage
// taking the page off the stack before it returns.
void FHUD::CloseOkDialogs() {
    while (FUIPage* top = TopPage()) {
        if (!dynamic_cast<FPageOkDialog*>(top)) break;
        PopPage(top, false);
    }
}

// Works as CloseOkDialogs does, for conversation pages: only an unbroken run of them at the top is
// closed.
void FHUD::CloseBubbles() {
    while (FUIPage* top = TopPage()) {
        if (!dynamic_cast<FPageConversationDialog*>(top)) break;
        PopPage(top, false);
    }
}

// The picker is not on the stack yet, so the caller's reference is what keeps it alive until
// FinishStringPicker pushes it.
engine::Ref<FPageStringPicker> FHUD::StartStringPicker() {
    return engine::Make<FPageStringPicker>();
}

// Layout comes after whatever the caller has set on the picker, and before the push, so the page
// is arranged by the time it joins the stack.
void FHUD::FinishStringPicker(FPageStringPicker& picker) {
    picker.LayoutPage();
    PushPage(&picker, true, false);
}

}  // namespace game
