/*
 * Builds a modal box from set-up steps and makes sure that it answers once. SetupText or
 * SetupBackground must run first, because the later steps attach to the mDialog node it makes;
 * SetupFinalize comes last, before the page goes on the stage. Button releases go through
 * RunButton and keys through RunKeyAction; both set mActed, run the stored action and then call
 * CloseBox. Keys have actions of their own, held apart from the button lists, so changing a
 * button's list does not change what Return or Escape does.
 */
#include "menus/pages/FPageOkDialog.h"

#include <algorithm>

#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionTweenPropertyBy.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "core/FAssert.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/trees/FVisualDefinition.h"

namespace game {

namespace {
constexpr float cElementBorders = -1.0f;
constexpr float cTitleSideMargin = 128.0f;
constexpr float cTitleHeight = 96.0f;
constexpr float cTitleTopInset = 32.0f;
constexpr float cButtonTextBorder = 0.0f;
constexpr float cSideButtonInset = 16.0f;
// Clears the first side button: 16 of inset, 72 of button and a gap of 16 make 104.
constexpr float cOptionButtonInset = 104.0f;
constexpr float cTextRightInset = 36.0f;
constexpr float cPictureWidth = 160.0f;
constexpr float cPictureHeight = 330.0f;
constexpr float cPictureInset = 44.0f;
constexpr float cHostedPictureSide = 205.0f;
constexpr float cHostedPictureInset = 32.0f;
constexpr float cSpriteInset = 48.0f;
constexpr float cFullTurnDegrees = 360.0f;
}  // namespace

// ---- Press lists ----

void FPageOkDialog::ActionList::Add(const std::string& key, Action action) {
    // Adding a held key again moves it to the end: with A and B in the list, adding A gives B, A.
    // An empty action just removes the key, so the list never holds an entry that cannot be
    // called.
    Remove(key);
    if (action) mActions.emplace_back(key, std::move(action));
}

void FPageOkDialog::ActionList::Remove(const std::string& key) {
    std::erase_if(mActions, [&](const auto& entry) { return entry.first == key; });
}

void FPageOkDialog::ActionList::Run() const {
    // A press may change the list (or close pages); it runs what was there when it began.
    const auto actions = mActions;
    for (const auto& entry : actions) entry.second();
}

FPageOkDialog::Action FPageOkDialog::ActionList::Snapshot() const {
    // An empty list gives an empty action and not one that does nothing, because RunKeyAction and
    // the Has...Action getters tell by this whether the key has an action.
    if (mActions.empty()) return {};
    return [actions = mActions] {
        for (const auto& entry : actions) entry.second();
    };
}

// ---- Construction and set-up ----

FPageOkDialog::FPageOkDialog(std::string name) : FUIPage(std::move(name)) {
    Modal = true;
    DarkenLower = true;
}

void FPageOkDialog::MakeCollider() {
    mCollider = engine::Make<ui2d::FUICollider>(cColliderName, false);
    mCollider->SetParent(this);
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Without a screen the collider is made with size zero.
    mCollider->DockInside(this, ui2d::InnerDock::Center, screen ? screen->Size() : engine::Vector2{});
}

void FPageOkDialog::MakeBox(engine::Vector2 size) {
    // This node carries the box's contents and is what the transitions work on. The later set-up
    // steps test it to learn whether the box exists yet.
    mDialog = engine::Make<ui2d::FNode>(std::string(cDialogName));
    mDialog->SetParent(this);
    mDialog->DockInside(this, ui2d::InnerDock::Center, size);
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", cBoxElement, cElementBorders);
    mBackground->SetParent(mDialog.Get());
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, size);
}

engine::Ref<text::FLabel> FPageOkDialog::MakeTextLabel(const std::string& name, const std::string& text,
                                                       float pointSize, bool useMarkup) {
    // The label is parented to mDialog, so the box has to exist; the caller still has to dock it.
    auto label = engine::Make<text::FLabel>(name, std::string(cStyle), text, pointSize, true, useMarkup, false);
    label->SetColor(cTextColor);
    label->SetParent(mDialog.Get());
    return label;
}

engine::Ref<ui2d::FUIButton> FPageOkDialog::MakeButton(const std::string& name, const std::string& element,
                                                       const std::string& text, float border) {
    // The button comes back without a parent or a position; both are left to the caller.
    auto button = MakeIconButton(name, element);
    // Even an empty text makes the label, so that the text can be set later.
    button->SetText(text, std::string(cStyle), cButtonPointSize, border);
    return button;
}

engine::Ref<ui2d::FUIButton> FPageOkDialog::MakeIconButton(const std::string& name, const std::string& element) {
    auto button = engine::Make<ui2d::FUIButton>(name);
    button->SetBackground(element);
    return button;
}

void FPageOkDialog::MakeSideButtons() {
    // Neither side button has a parent yet. They join the box when SetupBugAndOptionButton is
    // called, so a dialog that skips that step does not show them.
    mBugButton = MakeIconButton("OkDialogBugButton", "UIButtonBug.png");
    mBugButton->AddHandleRelease(this, "bug", [](ui2d::FUIButton*, ui2d::FTouch) {
        // ReportBug is looked up at the press, so it may be set after the dialog was made. This
        // press does not touch mActed and leaves the dialog open.
        if (ReportBug) ReportBug();
    });
    mOptionButton = MakeIconButton("OkDialogOptionButton", "UIButtonOptions.png");
}

void FPageOkDialog::SetupText(const std::string& title, const std::string& body, bool useMarkup, float bodyPtSize) {
    MakeCollider();
    MakeBox(cDimensions);
    mTitleLabel = MakeTextLabel(Name + ".Title", title, cTitlePointSize, useMarkup);
    // The title is 828 - 128 = 700 wide and lies between 32 and 128 below the top of the box.
    mTitleLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Top, cDimensions.x - cTitleSideMargin, cTitleHeight, 0.0f,
                            -cTitleTopInset);
    mBodyLabel = MakeTextLabel(std::string(cBodyName), body, bodyPtSize, useMarkup);
    mBodyLabel->ClipAndWrap(true);
    // The body hangs from the title's lower edge, so the title has to be made and docked before
    // it.
    mBodyLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, cBodyDimensions);
    MakeSideButtons();
}

void FPageOkDialog::SetupBackground(const BackgroundLook& look, Action buttonPress, Action returnPress,
                                    Action escapePress) {
    MakeCollider();
    // The box is made here and not by MakeBox, since the background element comes from the look.
    mDialog = engine::Make<ui2d::FNode>(std::string(cDialogName));
    mDialog->SetParent(this);
    mDialog->DockInside(this, ui2d::InnerDock::Center, look.size);
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", look.background, cElementBorders);
    mBackground->SetParent(mDialog.Get());
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, look.size);
    // An empty border, title or body text leaves that part unmade and its member null; the text
    // setters check for this and then do nothing.
    if (!look.backgroundBorder.empty()) {
        mBackgroundBorder =
            engine::Make<ui2d::FSlicedSprite>(Name + ".BackgroundBorder", look.backgroundBorder, cElementBorders);
        mBackgroundBorder->SetParent(mDialog.Get());
        mBackgroundBorder->DockInside(mDialog.Get(), ui2d::InnerDock::Center, look.size);
    }
    if (!look.titleText.empty()) {
        mTitleLabel = MakeTextLabel(Name + ".Title", look.titleText, cTitlePointSize, true);
        mTitleLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Top, look.titleTextSize, look.titleTextOffset);
    }
    if (!look.bodyText.empty()) {
        mBodyLabel = MakeTextLabel(std::string(cBodyName), look.bodyText, cCustomBodyPointSize, true);
        mBodyLabel->ClipAndWrap(true);
        mBodyLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, look.bodyTextSize, look.bodyTextOffset);
    }
    mButton0 = MakeButton("Button0", look.buttonBackground, look.buttonText, cCustomButtonTextBorder);
    mButton0->SetForegroundColor(FUI::Colors::UITitle());
    mButton0->AddHandleRelease(this, &FPageOkDialog::HandleButton0Release);
    mButton0->SetParent(mDialog.Get());
    mButton0->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, look.buttonSize, look.buttonOffset);
    // The caller's action is stored under the key "press". AddButton0Press with that key replaces
    // it, while other keys add actions that run after it.
    mButton0Press.Add("press", std::move(buttonPress));
    mReturnPress = std::move(returnPress);
    mEscapePress = std::move(escapePress);
    MakeSideButtons();
}

void FPageOkDialog::DockTextBesidePicture() {
    ui2d::FNode* box = mDialog.Get();
    using H = ui2d::HorizSide;
    using V = ui2d::VertSide;
    const float titleLeft = -(cTitleSideMargin + cBodyWithCharacterDimensions.x);
    // Offsets count from the right edge, so left ones are negative. The body runs from -(36 + 590)
    // = -626 to -36 and is therefore 590 wide.
    const float bodyLeft = -(cTextRightInset + cBodyWithCharacterDimensions.x);
    // The title keeps its band at the top; the body hangs under it and ends above the button row.
    if (mTitleLabel)
        mTitleLabel->DockCustom(box, H::Right, titleLeft, box, H::Right, -cTextRightInset, box, V::Top, -cTitleTopInset,
                                box, V::Top, -(cTitleTopInset + cTitleHeight));
    // The body is anchored to the title's lower edge and cannot be placed without it. The title
    // ends 128 below the top and the body 248 further down, at 376 of 544. That leaves 168 below
    // it, while the standard buttons reach up to 48 + 96 = 144.
    if (mBodyLabel && mTitleLabel)
        mBodyLabel->DockCustom(box, H::Right, bodyLeft, box, H::Right, -cTextRightInset, mTitleLabel.Get(), V::Bottom,
                               0.0f, mTitleLabel.Get(), V::Bottom, -cBodyWithCharacterDimensions.y);
}

void FPageOkDialog::SetupModel(const FVisualDefinition* visualDefinition, const std::string& /*animationName*/) {
    core::FAssert::That(visualDefinition != nullptr, "SetupModel called with null FVisualDefinition!");
    // Without a definition or a box there is nothing to show or to attach to, and the text keeps
    // its full-width place.
    if (!visualDefinition || !mDialog) return;
    engine::Ref<ui2d::FNode> node = visualDefinition->AllocateNode();
    if (!node) {
        core::FAssert::Fail("No visual create for itemtype: " + visualDefinition->GOTreeName());
        return;
    }
    mVisual = node;
    mVisual->SetParent(mDialog.Get());
    // A node that hosts a game object gets a square area of 205; other visuals get a tall one of
    // 160 by 330.
    if (dynamic_cast<ui2d::FGameObjectNode*>(mVisual.Get()))
        mVisual->DockInside(mDialog.Get(), ui2d::InnerDock::Left, cHostedPictureSide, cHostedPictureSide,
                            cHostedPictureInset, 0.0f);
    else
        mVisual->DockInside(mDialog.Get(), ui2d::InnerDock::Left, cPictureWidth, cPictureHeight, cPictureInset, 0.0f);
    // The text moves aside only now, when a picture has really been made; the early returns above
    // leave it alone.
    DockTextBesidePicture();
}

void FPageOkDialog::SetupSprite(const std::string& mainSprite, const std::string& backSprite,
                                const std::string& foreSprite, engine::Vector2 size) {
    if (!mDialog) return;
    mVisual = engine::Make<ui2d::FNode>();
    mVisual->SetParent(mDialog.Get());
    mVisual->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, size, {cSpriteInset, -cSpriteInset});
    // The sprites are added in the order back, main, fore, all centred at the same size. An empty
    // name leaves its layer out.
    for (const std::string* element : {&backSprite, &mainSprite, &foreSprite}) {
        if (element->empty()) continue;
        auto sprite = engine::Make<ui2d::FSprite>(*element, *element);
        sprite->SetParent(mVisual.Get());
        sprite->DockInside(mVisual.Get(), ui2d::InnerDock::Center, size);
    }
    DockTextBesidePicture();
}

void FPageOkDialog::SetupSingleButton(const std::string& buttonText, float width, Action press, Action returnPress,
                                      Action escapePress) {
    core::FAssert::That(mDialog != nullptr, "SetupSingleButton called with null mDialog!");
    if (!mDialog) return;
    mButton0 = MakeButton("Button0", std::string(cButtonElement), buttonText, cButtonTextBorder);
    mButton0->AddHandleRelease(this, &FPageOkDialog::HandleButton0Release);
    mButton0->SetParent(mDialog.Get());
    mButton0->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, width, cButtonHeight, 0.0f, cButtonBottomOffset);
    mButton0Press.Add("press", std::move(press));
    // The key actions are separate from the press above. If Return should do what the button does,
    // pass the same action here or call SetupDefaultKeyActions afterwards.
    mReturnPress = std::move(returnPress);
    mEscapePress = std::move(escapePress);
}

void FPageOkDialog::SetupDoubleButton(const std::string& text0, Action press0, const std::string& text1, Action press1,
                                      Action returnPress, Action escapePress) {
    core::FAssert::That(mDialog != nullptr, "SetupDoubleButton called with null mDialog!");
    if (!mDialog) return;
    mButton0 = MakeButton("Button0", std::string(cButtonElement), text0, cButtonTextBorder);
    mButton0->AddHandleRelease(this, &FPageOkDialog::HandleButton0Release);
    mButton0->SetParent(mDialog.Get());
    // The offsets are measured between centres. Button 0 covers 48 to 248 right of the middle and
    // button 1 the same range on the left, so 96 stay free between them.
    mButton0->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, cDoubleButtonWidth, cButtonHeight,
                         cDoubleButtonCentreOffset, cButtonBottomOffset);
    mButton0Press.Add("press", std::move(press0));
    mButton1 = MakeButton("Button1", std::string(cButtonElement), text1, cButtonTextBorder);
    mButton1->AddHandleRelease(this, &FPageOkDialog::HandleButton1Release);
    mButton1->SetParent(mDialog.Get());
    mButton1->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, cDoubleButtonWidth, cButtonHeight,
                         -cDoubleButtonCentreOffset, cButtonBottomOffset);
    mButton1Press.Add("press", std::move(press1));
    mReturnPress = std::move(returnPress);
    mEscapePress = std::move(escapePress);
}

void FPageOkDialog::SetupDefaultKeyActions() {
    // These are copies, so this belongs after the last press has been added. With a single button
    // the list of button 1 is normally empty, and Escape then gets no action and leaves the dialog
    // open.
    mReturnPress = mButton0Press.Snapshot();
    mEscapePress = mButton1Press.Snapshot();
}

void FPageOkDialog::SetupKeyActions(Action returnPress, Action escapePress) {
    core::FAssert::That(mDialog != nullptr, "SetupKeyActions called with null mDialog!");
    if (!mDialog) return;
    // Both keys are replaced together; an empty action switches its key off.
    mReturnPress = std::move(returnPress);
    mEscapePress = std::move(escapePress);
}

void FPageOkDialog::SetupBugAndOptionButton() {
    if (!mDialog) return;
    // The side buttons are made by the text or background step, which must have run before. From
    // the right edge the bug button covers 16 to 88 and the option button 104 to 176.
    if (mBugButton) {
        mBugButton->SetParent(mDialog.Get());
        mBugButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopRight, cSideButtonSize, cSideButtonSize,
                               -cSideButtonInset, -cSideButtonInset);
    }
    if (mOptionButton) {
        mOptionButton->SetParent(mDialog.Get());
        mOptionButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopRight, cSideButtonSize, cSideButtonSize,
                                  -cOptionButtonInset, -cSideButtonInset);
    }
}

void FPageOkDialog::SetupFinalize() {
    MarkDirtyRecursive();
    // HandleAddedToStage asserts this flag, so a dialog has to be finalized before it is pushed.
    mFinalized = true;
}

// ---- Stage ----

void FPageOkDialog::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    core::FAssert::That(mFinalized, Name + " OkDialog is not finalized before being added to stage.");
    // KeysAreLive compares against this frame: a dialog that arrives in frame 500 listens to keys
    // from frame 501 on.
    mArrivalFrame = engine::Time::FrameCount();
    if (mDialog) TransitionIn(mDialog.Get());
}

void FPageOkDialog::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
}

bool FPageOkDialog::AcceptsActions() const {
    // mActed is needed beside the transition flag, because it is already set while an action runs
    // and the close has not begun.
    return On && !mActed && !TransitionOutInProgress && IsTopPage();
}

bool FPageOkDialog::KeysAreLive() const {
    // The key that pushed this dialog went down in the frame it arrived; it belongs to what opened it.
    return AcceptsActions() && engine::Time::FrameCount() != mArrivalFrame;
}

void FPageOkDialog::HandleUpdate() {
    FUIPage::HandleUpdate();
    if (!KeysAreLive()) return;
    if (engine::Input::KeyDown(engine::Key::Return)) {
        HandleReturn();
        // Return wins when both keys go down in one frame; Escape is then not looked at.
        return;
    }
    if (engine::Input::KeyDown(engine::Key::Escape)) HandleEscape();
}

void FPageOkDialog::HandleReturn() {
    RunKeyAction(mReturnPress);
}

void FPageOkDialog::HandleEscape() {
    RunKeyAction(mEscapePress);
}

void FPageOkDialog::RunKeyAction(const Action& action) {
    // A key without an action does nothing at all: no sound, no close, and mActed stays false so
    // that the buttons still work.
    if (!action) return;
    PlayPressSound();
    // Set before the action runs, so an action that calls DoButton0Action or DoButton1Action
    // cannot start a second answer.
    mActed = true;
    // The parameter refers to mReturnPress or mEscapePress. An action may replace that member
    // through SetupKeyActions, so a copy is run to keep the function alive until it returns.
    const Action run = action;
    run();
    CloseBox();
}

// ---- Buttons ----

void FPageOkDialog::HandleButton0Release(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // The stage, top-page and closing checks and the sound belong to real presses. Code that calls
    // DoButton0Action directly skips them and is held back by mActed alone.
    if (!AcceptsActions()) return;
    PlayPressSound();
    DoButton0Action();
}

void FPageOkDialog::HandleButton1Release(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (!AcceptsActions()) return;
    PlayPressSound();
    DoButton1Action();
}

void FPageOkDialog::DoButton0Action() {
    RunButton(mButton0Press);
}

void FPageOkDialog::DoButton1Action() {
    RunButton(mButton1Press);
}

void FPageOkDialog::RunButton(const ActionList& actions) {
    // This check is needed here as well, since the Do...Action methods can be called at any time.
    if (mActed) return;
    mActed = true;
    // The actions run before the close starts. A button with an empty list still closes the
    // dialog, unlike a key without an action.
    actions.Run();
    CloseBox();
}

void FPageOkDialog::PlayPressSound() const {
    if (PlaySounds && FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cPressSound);
}

void FPageOkDialog::Close() {
    // Marks the dialog as answered, so no button or key can run its action while the box
    // transitions out.
    mActed = true;
    CloseBox();
}

void FPageOkDialog::CloseBox() {
    // An action may itself call Close; the CloseBox that follows the action then finds the close
    // under way and stops here.
    if (TransitionOutInProgress) return;
    if (TransitionStyle == TransitionStyles::None || !mDialog) {
        // No tween would end to take the page off the stack.
        TransitionOutInProgress = true;
        OnCompleteTransitionOut();
        return;
    }
    FUIPage::TransitionOut(mDialog.Get());
}

// ---- Changes while shown ----

void FPageOkDialog::SetButton0Text(const std::string& text) {
    if (mButton0) mButton0->SetText(text);
}

void FPageOkDialog::SetButton1Background(const std::string& elementName) {
    if (mButton1) mButton1->SetBackground(elementName);
}

void FPageOkDialog::SetBodyText(const std::string& text) {
    if (mBodyLabel) mBodyLabel->SetText(text);
}

void FPageOkDialog::SetTitleText(const std::string& text) {
    if (mTitleLabel) mTitleLabel->SetText(text);
}

void FPageOkDialog::SetButton0Visible(bool visible) {
    if (!mButton0) return;
    mButton0->SetVisible(visible);
    // Visibility and enabling change together, so a hidden button cannot be pressed. TurnOnSpinner
    // reads the visibility, so hide the button before turning the spinner on if it should take the
    // lower place.
    mButton0->Enable(visible, false);
}

void FPageOkDialog::TurnOnSpinner() {
    // A second call while the spinner is turning keeps the existing one.
    if (mSpinner || !mDialog) return;
    mSpinner = engine::Make<ui2d::FSprite>(std::string(), cSpinnerElement);
    mSpinner->SetParent(mDialog.Get());
    mSpinner->SetColor(FUI::Colors::UIEmphasisDark());
    const bool overButton = mButton0 && mButton0->Visible();
    // The height is that of the spinner's centre above the box's bottom. At 192 it covers 160 to
    // 224, which clears a standard button ending at 144; without a visible button it sits at 128
    // and covers 96 to 160.
    const float height = overButton ? cSpinnerHeightOverButton : cSpinnerHeightWithoutButton;
    ui2d::FNode* box = mDialog.Get();
    using H = ui2d::HorizSide;
    using V = ui2d::VertSide;
    mSpinner->DockCustom(box, H::CenterX, -cSpinnerHalfSize, box, H::CenterX, cSpinnerHalfSize, box, V::Bottom,
                         height + cSpinnerHalfSize, box, V::Bottom, height - cSpinnerHalfSize);
    // One full turn takes 1.5 seconds. Linear easing and a whole turn let the repeats join without
    // a jump or a change of speed.
    auto turn = engine::Make<anim::FEntityActionTweenPropertyByFloat>(cSpinnerTurnSeconds, "Rotation", cFullTurnDegrees,
                                                                      engine::Ease::Linear);
    auto forever = engine::Make<anim::FEntityActionRepeat>(anim::FEntityActionRepeat::cForever, turn);
    mSpinner->AddAction(forever.Get());
}

void FPageOkDialog::TurnOffSpinner() {
    if (!mSpinner) return;
    ui2d::FNode::Cleanup(mSpinner.Get());
    // Clearing the reference lets TurnOnSpinner make a new spinner later.
    mSpinner = nullptr;
}

void FPageOkDialog::Flash() {
    // The flash is skipped while button 0 is missing or not on the stage.
    if (mButton0 && mButton0->OnStage()) mButton0->Flash();
}

void FPageOkDialog::HandleScreenPress(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    Flash();
}

}  // namespace game
