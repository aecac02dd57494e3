/*
 * Builds a menu page around one dialog node, made in OnMade and sized to the screen in LayoutPage.
 * Arriving on the stage starts the dialog's transition in and then switches the pre-game scene
 * area. The overloads that take an action store it and start the transition; the completion
 * handlers run it when the tween reports its end.
 */
#include "menus/pages/FPageShell.h"

#include "core/FAssert.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FUI.h"
#include "world/trees/FPregameSceneManager.h"

namespace game {

FPageShell::FPageShell(std::string name, std::string backgroundImage, bool useCollider)
    : FUIPage(std::move(name)), mBackgroundImage(std::move(backgroundImage)), mUseCollider(useCollider) {
    Modal = true;
}

void FPageShell::OnMade() {
    FUIPage::OnMade();
    if (mUseCollider) {
        mDialogCollider = engine::Make<ui2d::FUICollider>(Name + ".DialogCollider", false);
        mDialogCollider->SetParent(this);
    }
    mDialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
    mDialog->SetParent(this);
    if (!mBackgroundImage.empty()) {
        mBackground = engine::Make<ui2d::FSprite>(Name + ".BackgroundImage", mBackgroundImage);
        mBackground->SetParent(mDialog.Get());
    }
}

void FPageShell::LayoutPage() {
    core::FAssert::That(mDialog != nullptr, "Layout called on null dialog.");
    // Still needed where the assertion does not halt the program, since the docking below
    // dereferences the dialog.
    if (!mDialog) return;
    FUIPage::LayoutPage();
    mDialogSize = FUI::Screens::Size();
    mDialog->DockInside(this, ui2d::InnerDock::Center, mDialogSize);
    if (mDialogCollider) mDialogCollider->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mDialogSize);
    if (mBackground) mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mDialogSize);
    MarkDirtyRecursive();
}

void FPageShell::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    if (mDialog) TransitionIn(mDialog.Get());
    // While the flag is false the scene areas stay as they are; an empty name alone does not hide
    // them.
    if (PregameAreaValid) {
        if (!PregameArea.empty())
            FPregameSceneManager::ActivateArea(PregameArea);
        else
            FPregameSceneManager::DeactivateAll();
    }
}

void FPageShell::TransitionIn() {
    TransitionIn(mDialog.Get());
}

void FPageShell::TransitionOut() {
    TransitionOut(mDialog.Get());
}

void FPageShell::TransitionIn(Action action) {
    // Stored before the transition starts, so the action is in place whenever the completion
    // handler runs.
    mTransitionInComplete = std::move(action);
    TransitionIn();
}

void FPageShell::TransitionOut(Action action) {
    mTransitionOutComplete = std::move(action);
    TransitionOut();
}

void FPageShell::OnCompleteTransitionIn(engine::TweenBase* tween) {
    FUIPage::OnCompleteTransitionIn(tween);
    if (mTransitionInComplete) {
        // Runs a copy, because the action may store another one in the member, which would destroy
        // the function while it is executing.
        const Action done = mTransitionInComplete;
        done();
    }
}

void FPageShell::OnCompleteTransitionOut(engine::TweenBase* tween) {
    FUIPage::OnCompleteTransitionOut(tween);
    if (mTransitionOutComplete) {
        const Action done = mTransitionOutComplete;
        done();
    }
}

void FPageShell::StopAllTransitions() {
    if (mDialog) engine::TweenEngine::KillTweensOf(mDialog.Get());
}

}  // namespace game
