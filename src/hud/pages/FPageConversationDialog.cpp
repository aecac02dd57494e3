/*
 * Builds, lays out and animates a panel that shows one line of conversation, then runs the
 * caller's action once the line is done. SetupData makes the nodes, LayoutPage docks them by
 * placement, and TransitionIn slides the container in from outside the screen. A release, the
 * button or the timer leads to Continue, which starts TransitionOut; its last step runs the action
 * and removes the page. The container's actions carry both slides, so whatever clears them also
 * cancels the callback at their end. TransitionIn takes the container's current position as its
 * resting place, so docking has to come before it.
 */
#include "hud/pages/FPageConversationDialog.h"

#include <vector>

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionSpawn.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/Time.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

using Steps = std::vector<engine::Ref<anim::FEntityAction>>;
using ToFloat = anim::FEntityActionTweenPropertyToFloat;
using ToVector2 = anim::FEntityActionTweenPropertyToVector2;
using ToColor = anim::FEntityActionTweenPropertyToColor;

constexpr std::string_view cStyle = "DefaultStyle";
constexpr float cElementBorders = -1.0f;
constexpr engine::Vector2 cAvatarSize{256.0f, 220.0f};
constexpr engine::Vector2 cAvatarOffset{15.0f, 16.0f};
constexpr engine::Vector2 cFrameSize{265.0f, 265.0f};
constexpr float cFrameOffset = 9.0f;
// Measured from the portrait's edge of the panel, the frame covers 9 to 274 and the title starts
// at 285. The title ends at 285 + 436 = 721, which leaves 79 of the 800 units for the 64 wide
// continue button.
constexpr engine::Vector2 cTitleSize{436.0f, 48.0f};
constexpr engine::Vector2 cTitleOffset{285.0f, -28.0f};
// Below the title's 28 unit drop and 48 unit height, the body ends at 28 + 48 + 164 = 240, inside
// the 265 high panel.
constexpr engine::Vector2 cBodySize{436.0f, 164.0f};
constexpr engine::Vector2 cContinueSize{64.0f, 64.0f};
constexpr float cSideOffsetX = 32.0f;
constexpr float cSideOffsetY = -192.0f;
constexpr float cCenterOffsetX = 48.0f;
// The continue button's pulse.
constexpr float cPulseWait = 1.0f;
constexpr float cPulseGrow = 0.12f;
constexpr float cPulseShrink = 0.08f;
constexpr float cPulseFirst = 1.25f;
constexpr float cPulseSecond = 1.2f;
// The flash of a press beside the panel.
const engine::Color cClear{0.0f, 0.0f, 0.0f, 0.0f};
// Alpha is 0 here and in cClear, so the flash changes only the red, green and blue that are added.
const engine::Color cFlash{0.2f, 0.2f, 0.2f, 0.0f};
constexpr float cFlashOn = 0.1f;
constexpr float cFlashOff = 0.07f;

// Wraps a callable as an action, so that both slides can end their sequence with a callback.
engine::Ref<anim::FEntityAction> Call(std::function<void()> method) {
    return engine::Make<anim::FEntityActionCallMethod>(std::move(method), false);
}

}  // namespace

FPageConversationDialog::FPageConversationDialog(std::string name) : FUIPage(std::move(name)) {
    Modal = true;
    TransitionStyle = TransitionStyles::Top;
}

// Every other node sits under mDialog, so only the two direct children of the page go to Cleanup.
// Before the first SetupData both are null and the loop skips them.
void FPageConversationDialog::ClearContent() {
    for (ui2d::FNode* node : {static_cast<ui2d::FNode*>(mScreenCollider.Get()), mDialog.Get()})
        if (node) ui2d::FNode::Cleanup(node);
    mScreenCollider = nullptr;
    mDialog = nullptr;
    mContainer = nullptr;
    mBackground = nullptr;
    mAvatar = nullptr;
    mAvatarFrame = nullptr;
    mTitleLabel = nullptr;
    mBodyLabel = nullptr;
    mContinueCollider = nullptr;
    // The speech bubble form makes no button, so a reference kept from an earlier modal line would
    // still be docked and pulsed by LayoutPage.
    mButtonContinue = nullptr;
}

// Can be called again to reuse the page: the old nodes go first, then the timer and the pressed
// flag start afresh. The new nodes get no positions here; LayoutPage docks them.
void FPageConversationDialog::SetupData(bool modal, float duration, const std::string& avatarSprite,
                                        const std::string& titleText, engine::Color titleColor,
                                        const std::string& bodyText, ConversationPlacements placement,
                                        Action continueAction) {
    ClearContent();
    mDuration = duration;
    mDurationTimer = 0.0f;
    mPressed = false;
    Modal = modal;
    mPlacement = placement;
    mContinueAction = std::move(continueAction);
    // Only the modal form listens for presses on the rest of the screen, and it uses them just to
    // flash the panel.
    if (modal) {
        mScreenCollider = engine::Make<ui2d::FUICollider>(Name + ".ScreenCollider", false);
        mScreenCollider->SetParent(this);
        mScreenCollider->AddSignalPress(this, &FPageConversationDialog::HandleScreenPress);
    }
    mDialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
    mDialog->SetParent(this);
    mContainer = engine::Make<ui2d::FNode>(Name + ".Container");
    mContainer->SetParent(mDialog.Get());
    mBackground = engine::Make<ui2d::FSlicedSprite>(
        Name + ".Background", modal ? "ConversationBackground.png" : "TextBubble01.png", cElementBorders);
    mBackground->SetParent(mContainer.Get());
    // LayoutPage gives this collider the whole panel size, so a release on the panel continues in
    // both forms. A speech bubble can thus be sent on before its time is up.
    mContinueCollider = engine::Make<ui2d::FUICollider>(Name + ".ContinueCollider", false);
    mContinueCollider->SetParent(mContainer.Get());
    mContinueCollider->AddSignalRelease(this, &FPageConversationDialog::HandleContinueRelease, cReleaseDistance);
    mTitleLabel = engine::Make<text::FLabel>(Name + ".Title", std::string(cStyle), titleText, cPointSize);
    mTitleLabel->ClipAndWrap(true);
    mTitleLabel->SetColor(titleColor);
    mTitleLabel->SetParent(mContainer.Get());
    mBodyLabel = engine::Make<text::FLabel>(Name + ".Body", std::string(cStyle), bodyText, cPointSize);
    mBodyLabel->ClipAndWrap(true);
    // Only the bubble's words are turned black; the modal form keeps the label's own colour.
    if (!modal) mBodyLabel->SetColor(FUI::Colors::Black());
    mBodyLabel->SetParent(mContainer.Get());
    mAvatar = engine::Make<ui2d::FSprite>(Name + ".Avatar", avatarSprite);
    mAvatar->SetParent(mContainer.Get());
    mAvatarFrame = engine::Make<ui2d::FSprite>(Name + ".AvatarFrame", "ConversationAvatarFrame.png");
    mAvatarFrame->SetParent(mContainer.Get());
    if (modal) {
        mButtonContinue = engine::Make<ui2d::FUIButton>(Name + ".ContinueButton");
        mButtonContinue->SetBackground("ConversationNextButton.png");
        mButtonContinue->SetParent(mContainer.Get());
        mButtonContinue->AddHandleRelease(this, &FPageConversationDialog::HandleContinueButton);
    }
}

// ---- Layout ----

void FPageConversationDialog::LayoutPage() {
    FUIPage::LayoutPage();
    // Before SetupData there is nothing to dock, and the lines below use the nodes without testing
    // them.
    if (!mDialog) return;
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 screenSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mDialog->DockInside(this, ui2d::InnerDock::Center, screenSize);
    if (mScreenCollider) mScreenCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mContinueCollider->DockInside(mContainer.Get(), ui2d::InnerDock::Center, cPanelSize);
    // Each case docks the container first and then its contents. The side placements use the same
    // inset of 32, negated on the right so that it points inward from that edge.
    switch (mPlacement) {
        case ConversationPlacements::Left:
            mContainer->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, cPanelSize, {cSideOffsetX, cSideOffsetY});
            LayoutMirrored(false);
            break;
        case ConversationPlacements::Center:
            mContainer->DockInside(mDialog.Get(), ui2d::InnerDock::Top, cPanelSize, {cCenterOffsetX, 0.0f});
            LayoutMirrored(false);
            break;
        case ConversationPlacements::Right:
            mContainer->DockInside(mDialog.Get(), ui2d::InnerDock::TopRight, cPanelSize, {-cSideOffsetX, cSideOffsetY});
            LayoutMirrored(true);
            break;
        // Without a placement neither the container nor the parts that LayoutMirrored handles are
        // docked.
        case ConversationPlacements::None: break;
    }
    // Every layout restarts the pulse; StartPulse drops the running one first, so repeated layouts
    // do not stack them.
    if (mButtonContinue) StartPulse();
    MarkDirtyRecursive();
}

/// Left and centre put the portrait on the left; the right placement mirrors the panel.
void FPageConversationDialog::LayoutMirrored(bool right) {
    using ui2d::InnerDock;
    // Multiplies the horizontal offsets and the background's scale. The portrait's inset of 15
    // from the left edge, for example, becomes -15 from the right edge.
    const float side = right ? -1.0f : 1.0f;
    mBackground->DockInside(mContainer.Get(), right ? InnerDock::Left : InnerDock::Right, cPanelSize);
    mBackground->SetScaleX(side);
    const InnerDock portraitSide = right ? InnerDock::Right : InnerDock::Left;
    mAvatar->DockInside(mContainer.Get(), portraitSide, cAvatarSize, {side * cAvatarOffset.x, cAvatarOffset.y});
    mAvatarFrame->DockInside(mContainer.Get(), portraitSide, cFrameSize, {side * cFrameOffset, 0.0f});
    mTitleLabel->DockInside(mContainer.Get(), right ? InnerDock::TopRight : InnerDock::TopLeft, cTitleSize,
                            {side * cTitleOffset.x, cTitleOffset.y});
    // Docked to the title instead of the panel, so it follows the title to either side and has to
    // be placed after it.
    mBodyLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, cBodySize);
    // The button goes on the side opposite the portrait.
    if (mButtonContinue)
        mButtonContinue->DockInside(mContainer.Get(), right ? InnerDock::Left : InnerDock::Right, cContinueSize);
}

// Needs the continue button to exist; LayoutPage tests for it before calling.
void FPageConversationDialog::StartPulse() {
    const auto scaleTo = [](float seconds, float scale) {
        return engine::Ref<anim::FEntityAction>(engine::Make<ToFloat>(seconds, "Scale", scale, engine::Ease::ExpoOut));
    };
    // One beat lasts 1.0 + 0.12 + 0.08 + 0.12 + 0.08 = 1.4 seconds: a wait, a larger swell and a
    // smaller one. It ends at scale 1, so the repeat joins without a jump.
    Steps beat;
    beat.push_back(engine::Make<anim::FEntityActionDelay>(cPulseWait, false));
    beat.push_back(scaleTo(cPulseGrow, cPulseFirst));
    beat.push_back(scaleTo(cPulseShrink, 1.0f));
    beat.push_back(scaleTo(cPulseGrow, cPulseSecond));
    beat.push_back(scaleTo(cPulseShrink, 1.0f));
    mButtonContinue->RemoveAllActions();
    // A pulse cut off halfway would leave the button enlarged during the wait that opens the new
    // beat.
    mButtonContinue->SetScale(1.0f);
    mButtonContinue->AddAction(
        engine::Make<anim::FEntityActionRepeat>(anim::FEntityActionRepeat::cForever,
                                                engine::Make<anim::FEntityActionSequence>(std::move(beat)))
            .Get());
}

// Changes only the axis of the slide and takes the other from mRestPosition, so TransitionIn has
// to record that first. The point lies a full panel plus one unit past the edge, counted from the
// screen's centre. On a 1920 by 1080 screen, Left gives x = -960 - 800 - 1 = -1761 and Center
// gives y = 540 + 265 + 1 = 806.
engine::Vector2 FPageConversationDialog::OffScreenPoint() {
    if (!mContainer) return {0.0f, 0.0f};
    const engine::Vector2 rest = mRestPosition;
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 dialog = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    switch (mPlacement) {
        case ConversationPlacements::Left: return {-dialog.x / 2.0f - cPanelSize.x - 1.0f, rest.y};
        case ConversationPlacements::Center: return {rest.x, dialog.y / 2.0f + cPanelSize.y + 1.0f};
        case ConversationPlacements::Right: return {dialog.x / 2.0f + cPanelSize.x + 1.0f, rest.y};
        case ConversationPlacements::None: break;
    }
    // With no placement the panel stays where it rests, so both transitions become a plain fade.
    return rest;
}

// ---- Transitions ----

void FPageConversationDialog::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    TransitionIn();
}

void FPageConversationDialog::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
}

void FPageConversationDialog::TransitionIn() {
    if (!mContainer) return;
    mContainer->RemoveAllActions();
    // Has to be read before the container is moved away, since OffScreenPoint and the tween back
    // both use it.
    mRestPosition = mContainer->Position();
    const engine::Vector2 offScreen = OffScreenPoint();
    mContainer->SetPosition(offScreen);
    mContainer->SetAlpha(0.0f);
    // Holds off Continue and Flash until the last step of the sequence clears it.
    mTransitioningIn = true;
    // The fade and the slide run side by side for 0.35 seconds; the outer sequence waits for both
    // before its callback.
    Steps together;
    together.push_back(engine::Make<ToFloat>(cSlideInSeconds, "Alpha", 1.0f, engine::Ease::Linear));
    together.push_back(engine::Make<ToVector2>(cSlideInSeconds, "Position", mRestPosition, engine::Ease::Linear));
    Steps steps;
    steps.push_back(engine::Make<anim::FEntityActionSpawn>(std::move(together)));
    // The callback holds the page weakly, so it does nothing if the page has gone before the slide
    // ends.
    steps.push_back(Call([page = engine::Weak<FPageConversationDialog>(this)] {
        if (FPageConversationDialog* self = page.Get()) self->FinishTransitionIn();
    }));
    mContainer->AddAction(engine::Make<anim::FEntityActionSequence>(std::move(steps)).Get());
}

void FPageConversationDialog::FinishTransitionIn() {
    mTransitioningIn = false;
}

void FPageConversationDialog::TransitionOut() {
    if (!mContainer) {
        // With no panel to slide, the action and the removal still have to happen, so they run at
        // once.
        FinishTransitionOut();
        return;
    }
    // Stops a flash that is still running, so that only the slide out drives the container.
    mContainer->RemoveAllActions();
    mContainer->SetAlpha(1.0f);
    Steps together;
    together.push_back(engine::Make<ToFloat>(cSlideOutSeconds, "Alpha", 0.0f, engine::Ease::Linear));
    together.push_back(engine::Make<ToVector2>(cSlideOutSeconds, "Position", OffScreenPoint(), engine::Ease::Linear));
    Steps steps;
    steps.push_back(engine::Make<anim::FEntityActionSpawn>(std::move(together)));
    steps.push_back(Call([page = engine::Weak<FPageConversationDialog>(this)] {
        if (FPageConversationDialog* self = page.Get()) self->FinishTransitionOut();
    }));
    mTransitionOutAction =
        engine::Ref<anim::FEntityAction>(engine::Make<anim::FEntityActionSequence>(std::move(steps)).Get());
    mContainer->AddAction(mTransitionOutAction.Get());
}

void FPageConversationDialog::FinishTransitionOut() {
    mTransitionOutAction = nullptr;
    // A copy: the action may set up the page again.
    const Action action = mContinueAction;
    // The action runs while the page is still in the HUD, and the removal follows. An empty action
    // is skipped.
    if (action) action();
    if (FApp::HUD) FApp::HUD->RemovePage(this);
}

// ---- Continuing ----

void FPageConversationDialog::Continue() {
    // The collider, the button and the timer all end here, and only the first of them counts.
    // During the slide in the call is dropped, not kept for later.
    if (mPressed || mTransitioningIn) return;
    mPressed = true;
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cContinueSoundSet);
    TransitionOut();
}

void FPageConversationDialog::HandleUpdate() {
    FUIPage::HandleUpdate();
    // Only the bubble is timed. Once the time is reached this test also stops further calls: with
    // a duration of 2.0, a step from 1.99 to 2.006 continues, and the next frame returns here. A
    // duration of 0 or less never counts, so that bubble stays until it is released on.
    if (Modal || mDurationTimer >= mDuration) return;
    mDurationTimer += engine::Time::DeltaTime();
    if (mDurationTimer >= mDuration) Continue();
}

void FPageConversationDialog::HandleContinueRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    Continue();
}

void FPageConversationDialog::HandleContinueButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Continue();
}

void FPageConversationDialog::HandleScreenPress(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    Flash();
}

void FPageConversationDialog::Flash() {
    // The next line clears the container's actions. During a slide in that would drop the callback
    // that clears mTransitioningIn, and during a slide out the one that runs the action and
    // removes the page.
    if (mPressed || mTransitioningIn || !mContainer) return;
    mContainer->RemoveAllActions();
    // An earlier flash may have been cut off while lit, so the tint is put back before the new one
    // starts.
    mContainer->SetAdditiveTintColor(cClear);
    Steps steps;
    // Two flashes of 0.1 + 0.07 seconds take 0.34 seconds in all and end on the clear tint.
    for (int i = 0; i < 2; ++i) {
        steps.push_back(engine::Make<ToColor>(cFlashOn, "AdditiveTintColor", cFlash, engine::Ease::Linear));
        steps.push_back(engine::Make<ToColor>(cFlashOff, "AdditiveTintColor", cClear, engine::Ease::Linear));
    }
    mContainer->AddAction(engine::Make<anim::FEntityActionSequence>(std::move(steps)).Get());
}

}  // namespace game
