/*
 * Runs one text entry from request to answer. OpenKeyboard stores the request on the page and
 * pushes it, HandleAddedToStage opens the system keyboard with it, and HandleUpdate then polls
 * that keyboard, mirroring its text until it is done or cancelled. Finish hands the text to the
 * stored callback and slides the box out, and HandleRemovedFromStage drops what is left of the
 * request. mKeyboardOpen ties these together: it gates the polling, the reading of the text and
 * the hiding.
 */
#include "menus/dialogs/FPageKeyboard.h"

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "core/FCoreUtil.h"
#include "engine/platform/ScreenKeyboard.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"

namespace game {

namespace {

constexpr float cElementBorders = -1.0f;
constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cBoxElement = "UIBox001.png";

}  // namespace

FPageKeyboard::FPageKeyboard(std::string name) : FUIPage(std::move(name)) {
    TransitionStyle = TransitionStyles::Bottom;
    TransitionDialogInEaseType = engine::Ease::ExpoOut;
    TransitionDialogInTime = cInSeconds;
    TransitionFadeInTime = cInFadeSeconds;
    TransitionDialogOutEaseType = engine::Ease::SineIn;
    TransitionDialogOutTime = cOutSeconds;
    TransitionFadeOutTime = cOutFadeSeconds;
}

void FPageKeyboard::OnMade() {
    FUIPage::OnMade();
    mScreenCollider = engine::Make<ui2d::FUICollider>("ScreenCollider", false);
    mScreenCollider->AddSignalRelease(this, &FPageKeyboard::HandleScreenRelease, cReleaseDistance);
    mScreenCollider->SetParent(this);
    // Releases on the box reach this area first and do nothing, so that typing on the box never closes it.
    mCollider = engine::Make<ui2d::FUICollider>("DialogCollider", false);
    mCollider->AddSignalRelease(
        this, "Box", [](ui2d::FUICollider*, ui2d::FTouch) {}, cReleaseDistance);
    mCollider->SetParent(this);
    // The box and both labels hang under this node, which is the one handed to the transitions,
    // while the two touch areas are children of the page itself.
    mDialog = engine::Make<ui2d::FNode>("DialogRoot");
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSlicedSprite>("Background", cBoxElement, cElementBorders);
    mBackground->SetParent(mDialog.Get());
    mEntryText = engine::Make<text::FLabel>("EntryText", std::string(cStyle), "", cEntryPointSize, true, true, false);
    mEntryText->SetParent(mBackground.Get());
    mInstructionText = engine::Make<text::FLabel>("InstructionText", std::string(cStyle), "", cInstructionPointSize,
                                                  true, true, false);
    mInstructionText->SetParent(mBackground.Get());
}

void FPageKeyboard::OpenKeyboard(FinishCallback onFinish, ui2d::FKeyboardOptions options, std::string text,
                                 std::string placeholderText) {
    FHUD* hud = FApp::HUD.Get();
    // Without a HUD the request is stored on this page, but nothing is pushed and no keyboard
    // opens.
    FPageKeyboard* page = hud && hud->PageKeyboard ? hud->PageKeyboard.Get() : this;
    page->OnKeyboardFinish = std::move(onFinish);
    page->mKeyboardOptions = options;
    page->mDefaultText = std::move(text);
    page->mPlaceholderText = std::move(placeholderText);
    // Pushed last, because HandleAddedToStage reads the fields stored above.
    if (hud) hud->PushPage(page, true, false);
}

void FPageKeyboard::LayoutPage() {
    FUIPage::LayoutPage();
    const engine::Vector2 screenSize = FUI::Screens::Size();
    mScreenCollider->DockInside(this, ui2d::InnerDock::BottomLeft, screenSize);
    // Same size and offset as mBackground below, so the touch area matches the visible box; change
    // the two together.
    mCollider->DockInside(this, ui2d::InnerDock::Bottom, cDialogSize, cDialogOffset);
    mDialog->DockInside(this, ui2d::InnerDock::Bottom, screenSize);
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, cDialogSize, cDialogOffset);
    mEntryText->DockInside(mBackground.Get(), ui2d::InnerDock::Top, cEntryTextSize, cEntryTextOffset);
    mInstructionText->DockInside(mBackground.Get(), ui2d::InnerDock::Bottom, cInstructionTextSize,
                                 cInstructionTextOffset);
    MarkDirtyRecursive();
}

void FPageKeyboard::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    engine::ScreenKeyboard::Request request;
    request.type = mKeyboardOptions.KeyboardType;
    request.autocorrect = mKeyboardOptions.Autocorrect;
    request.multiline = mKeyboardOptions.Multiline;
    request.secure = mKeyboardOptions.Secure;
    request.alert = false;
    request.placeholder = mPlaceholderText;
    engine::ScreenKeyboard::Open(mDefaultText, request);
    // From here on HandleUpdate polls the keyboard.
    mKeyboardOpen = true;
    LayoutPage();
    TransitionIn(mDialog.Get());
    PlaySound("UI_CardMenu_Open");
}

void FPageKeyboard::HandleUpdate() {
    FUIPage::HandleUpdate();
    // Finish clears the flag, so a Done or Canceled status that persists while the box slides out
    // is not handled again on the next update.
    if (!mKeyboardOpen) return;
    const engine::ScreenKeyboard::Status status = engine::ScreenKeyboard::GetStatus();
    if (status == engine::ScreenKeyboard::Status::Canceled) {
        Finish(false);
    } else if (status == engine::ScreenKeyboard::Status::Done) {
        Finish(true);
    } else {
        // The label reads markup: what was typed shows as typed.
        mEntryText->SetText(core::FCoreUtil::EscapeXML(core::FCoreUtil::StripEmoji(engine::ScreenKeyboard::Text())));
    }
}

void FPageKeyboard::HideKeyboard() {
    if (!mKeyboardOpen) return;
    // Cleared whether or not the keyboard is still visible, which makes a second call, such as the
    // one on removal after Finish, do nothing.
    mKeyboardOpen = false;
    if (engine::ScreenKeyboard::IsVisible()) engine::ScreenKeyboard::Hide();
}

void FPageKeyboard::Finish(bool didFinish) {
    // Must be read before HideKeyboard, which clears the flag tested here.
    const std::string text = mKeyboardOpen ? engine::ScreenKeyboard::Text() : std::string();
    HideKeyboard();
    // A copy: the callback may open the keyboard again and so replace the stored one.
    const FinishCallback callback = OnKeyboardFinish;
    // The callback gets the text without emoji but not escaped; the escaping in HandleUpdate
    // serves the label alone.
    if (callback) callback(didFinish, core::FCoreUtil::StripEmoji(text));
    TransitionOut();
}

void FPageKeyboard::HandleScreenRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    DoClose();
}

void FPageKeyboard::DoClose() {
    // The action holds the page weakly: it sits on a node that the page owns, so a strong
    // reference would form a cycle, and the page may be gone when it runs.
    auto call = engine::Make<anim::FEntityActionCallMethod>(
        [page = engine::Weak<FPageKeyboard>(this)] {
            if (FPageKeyboard* self = page.Get()) self->VoidCloseKeyboard();
        },
        true);
    mDialog->AddAction(
        engine::Make<anim::FEntityActionSequence>(std::vector<engine::Ref<anim::FEntityAction>>{call}).Get());
}

void FPageKeyboard::VoidCloseKeyboard() {
    Finish(false);
}

void FPageKeyboard::TransitionOut() {
    // Both Finish and HandleBackKey come through here, which supplies the node to slide to the
    // base class's overload.
    FUIPage::TransitionOut(mDialog.Get());
}

bool FPageKeyboard::HandleBackKey() {
    // Bypasses Finish, so the callback is not called; the keyboard is hidden at the latest when
    // the page is removed.
    TransitionOut();
    return true;
}

void FPageKeyboard::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    HideKeyboard();
    // Releases whatever the callback captured. mKeyboardOptions may stay, since the next
    // OpenKeyboard overwrites it.
    OnKeyboardFinish = nullptr;
    mDefaultText.clear();
    mPlaceholderText.clear();
    PlaySound("UI_CardMenu_Close");
}

void FPageKeyboard::PlaySound(std::string_view soundSet) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
}

}  // namespace game
