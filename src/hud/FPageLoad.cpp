/*
 * Shows a full-screen load page and can run a task behind it. OnMade builds the nodes, LayoutPage
 * sizes them from the current screen, and HandleAddedToStage starts the tip cycle and the
 * slide-in. When the slide ends, OnCompleteTransitionIn calls OnFullyVisible and then starts the
 * task held in CoroutineToWaitFor, so both have to be set before that moment. A second coroutine
 * watches the running task and pops the page when it ends. From the first layout on, the cancel
 * button is in the tree only while an action is stored for it.
 */
#include "hud/FPageLoad.h"

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyBy.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "data/FTipManager.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr float cTitlePointSize = 72.0f;
constexpr float cBodyPointSize = 96.0f;
constexpr float cTipPointSize = 36.0f;
constexpr float cCancelPointSize = 48.0f;
constexpr float cCancelTextBorder = 14.0f;
constexpr float cWidescreenWidthPerHeight = 16.0f / 9.0f;
// A whole turn ends at the angle it began with, so the repeat shows no jump; at 1.5 seconds a turn
// the spinner moves 240 degrees per second.
constexpr float cFullTurnDegrees = 360.0f;

engine::Ref<text::FLabel> MakeLabel(float pointSize, engine::Color color) {
    auto label = engine::Make<text::FLabel>(std::string(cStyle), std::string(), pointSize, true, true, false);
    label->SetColor(color);
    return label;
}

}  // namespace

FPageLoad::FPageLoad(std::string name) : FUIPage(std::move(name)) {
    SetDefaultTransitionInRight();
    Modal = true;
}

void FPageLoad::OnMade() {
    FUIPage::OnMade();
    mBackgroundCollider = engine::Make<ui2d::FUICollider>("PageLoadCollider", false);
    mBackgroundCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>("PageLoadDialog");
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSprite>("Backgrounds/AppLoad", "Backgrounds/AppLoad");
    mBackground->SetParent(mDialog.Get());
    mTitleLabel = MakeLabel(cTitlePointSize, FUI::Colors::UITitle());
    mTitleLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mTitleLabel->SetParent(mDialog.Get());
    mSpinner = engine::Make<ui2d::FSprite>("Spinner.png", "Spinner.png");
    mSpinner->SetColor(ui2d::FColorNames::Get("UIEmphasis"));
    mSpinner->SetParent(mDialog.Get());
    mTipLabel = MakeLabel(cTipPointSize, FUI::Colors::UIEmphasis());
    mTipLabel->SetParent(mDialog.Get());
    // The body and the cancel button hang from the picture, while the title, tip and spinner hang
    // from the dialog; LayoutPage docks each one against that same parent.
    mBodyLabel = MakeLabel(cBodyPointSize, FUI::Colors::UITitle());
    mBodyLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mBodyLabel->SetWrap(true);
    mBodyLabel->SetParent(mBackground.Get());
    mCancelButton = engine::Make<ui2d::FUIButton>("Cancel");
    mCancelButton->SetBackground("ButtonClose.png");
    mCancelButton->SetForegroundColor(ui2d::FColorNames::Get("UITitle"));
    mCancelButton->SetText(text::FLoc::GetString("CancelButton"), std::string(cStyle), cCancelPointSize,
                           cCancelTextBorder);
    mCancelButton->AddHandleRelease(this, &FPageLoad::HandleCancelButtonRelease);
    mCancelButton->SetParent(mBackground.Get());
}

void FPageLoad::SetTitle(const std::string& title) {
    mTitle = title;
    if (mTitleLabel) mTitleLabel->SetText(title);
}

void FPageLoad::SetBody(const std::string& body) {
    mBody = body;
    if (mBodyLabel) mBodyLabel->SetText(body);
}

const std::string& FPageLoad::TipText() const {
    return mTipLabel->Text();
}

// An empty action hides the button just as TurnOffCancelButton does, because UpdateCancelButton
// looks only at whether a function is stored.
void FPageLoad::TurnOnCancelButton(Action cancelAction) {
    mCancelButtonAction = std::move(cancelAction);
    UpdateCancelButton();
}

void FPageLoad::TurnOffCancelButton() {
    mCancelButtonAction = nullptr;
    UpdateCancelButton();
}

// The tree itself is the record of visibility, with no separate flag to keep in step. Needs the
// nodes from OnMade.
bool FPageLoad::CancelButtonShown() const {
    return mCancelButton->Parent() == mBackground.Get();
}

void FPageLoad::UpdateCancelButton() {
    if (mCancelButtonAction) {
        if (!CancelButtonShown()) mCancelButton->SetParent(mBackground.Get());
    } else {
        mCancelButton->Unparent();
    }
    mCancelButton->MarkDirtyRecursive();
}

void FPageLoad::HandleCancelButtonRelease(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (mCancelButtonAction) {
        // Runs a copy, since the action may call TurnOffCancelButton, which would otherwise clear
        // the function while it is still executing.
        const Action action = mCancelButtonAction;
        action();
    }
}

void FPageLoad::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 size = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mBackgroundCollider->DockInside(this, ui2d::InnerDock::Center, size);
    mDialog->DockInside(this, ui2d::InnerDock::Center, size);
    // The picture keeps its 16:9 shape by taking its width from the height: a 1024 by 768 screen
    // gives about 1365 by 768, so the sides run past the screen edges rather than leaving bars.
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, size.y * cWidescreenWidthPerHeight, size.y);
    mTitleLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Top, FUI::Screens::LetterboxSize());
    mSpinner->DockInside(mDialog.Get(), ui2d::InnerDock::BottomRight, cSpinnerSize, cSpinnerOffset);
    using TurnBy = anim::FEntityActionTweenPropertyByFloat;
    mSpinner->AddAction(
        engine::Make<anim::FEntityActionRepeat>(
            anim::FEntityActionRepeat::cForever,
            engine::Make<TurnBy>(cSpinnerTurnSeconds, "Rotation", cFullTurnDegrees, engine::Ease::Linear))
            .Get());
    mTipLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, size.x, cTextStripHeight);
    // On a 1920 by 1080 screen the body gets 1440 by 780: three quarters of the width, and the
    // height left between the two letterboxes.
    mBodyLabel->DockInside(mBackground.Get(), ui2d::InnerDock::Center,
                           {size.x * cBodyWidthFraction, FUI::Screens::ScreenHeightMinusLetterboxes()}, cBodyOffset);
    mCancelButton->DockInside(mBackground.Get(), ui2d::InnerDock::Center, cCancelButtonSize, cCancelButtonOffset);
    // OnMade puts the button in the tree whether or not it has an action; this takes it out again
    // when none is set.
    UpdateCancelButton();
}

void FPageLoad::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // Must come before the tip cycle is started: it drops the cycle left from an earlier showing,
    // which would otherwise run beside the new one and change tips too often.
    RemoveAllActions();
    SetupWaitForNextTip();
    TransitionIn(mDialog.Get());
}

void FPageLoad::SetupWaitForNextTip() {
    // With no tip to be had, the label keeps its text and the cycle still goes on.
    if (const FTip* tip = FTipManager::GetRandomTip()) mTipLabel->SetText(tip->Details);
    // Each round queues one delay and one call back into this method, so the cycle renews itself
    // until the page's actions are removed.
    AddAction(engine::Make<anim::FEntityActionSequence>(std::vector<engine::Ref<anim::FEntityAction>>{
                                                            engine::Make<anim::FEntityActionDelay>(cTipSeconds, false),
                                                            engine::Make<anim::FEntityActionCallMethod>(
                                                                [page = engine::Weak<FPageLoad>(this)] {
                                                                    // The action holds the page weakly, so a waiting tip
                                                                    // change neither keeps the page alive nor touches
                                                                    // one that is gone.
                                                                    if (FPageLoad* self = page.Get())
                                                                        self->SetupWaitForNextTip();
                                                                },
                                                                false)})
                  .Get());
}

void FPageLoad::OnCompleteTransitionIn(engine::TweenBase* tween) {
    FUIPage::OnCompleteTransitionIn(tween);
    if (OnFullyVisible) {
        // Copied first, so the callback may replace or clear OnFullyVisible while it runs.
        const Action visible = OnFullyVisible;
        visible();
    }
    if (CoroutineToWaitFor) {
        // Moved out and reset before starting, so a later transition in cannot start the same task
        // twice.
        engine::Task task = std::move(*CoroutineToWaitFor);
        CoroutineToWaitFor.reset();
        WaitForCoroutine(std::move(task));
    }
}

void FPageLoad::WaitForCoroutine(engine::Task task) {
    engine::TaskHandle running = StartCoroutine(std::move(task));
    // The watcher gets only a weak page and a handle to the task, so waiting does not prolong the
    // page's life.
    FGameUtil::StartCoroutine(DoWaitForCoroutine(engine::Weak<FPageLoad>(this), running));
}

engine::Task FPageLoad::DoWaitForCoroutine(engine::Weak<FPageLoad> page, engine::TaskHandle running) {
    auto finished = engine::WaitUntil([running] { return !running.IsRunning(); });
    co_await finished;
    // The page is looked up after the wait, not before, because it may have been destroyed in the
    // meantime; then there is nothing to pop.
    FPageLoad* self = page.Get();
    if (!self) co_return;
    self->CoroutineToWaitFor.reset();
    if (FApp::HUD) FApp::HUD->PopPage(self, false);
}

}  // namespace game
