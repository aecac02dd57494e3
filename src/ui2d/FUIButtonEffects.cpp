/*
 * Runs the button's visual effects: tint and scale tweens on the button itself, plus a spinner
 * sprite and a highlight node added as its children. Both tween effects begin by killing the
 * tweens already on the button, so the one started last wins. The child effects use their member
 * as the on/off state: while it is set a second turn-on does nothing, and turning off clears it so
 * that the child can be built anew.
 */
#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionTweenPropertyBy.h"
#include "engine/tween/TweenEngine.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"

namespace ui2d {

void FUIButton::Flash(engine::Color additiveColor) {
    engine::TweenEngine::KillTweensOf(this);
    // Cleared first, so that the pulse swings between no tint and the given colour and does not
    // start from wherever a killed tween stopped.
    SetAdditiveTintColor(engine::Color::Clear());
    engine::Tween* pulse = engine::TweenEngine::To(this, "AdditiveTintColor", additiveColor, cFlashLegSeconds);
    pulse->SetLoops(engine::TweenBase::cEndless, engine::LoopType::PingPong);
    mFlashTween = pulse;
    mFlashing = true;
}

void FUIButton::ClearFlash() {
    // A press may have killed the pulse already; the tint it left still goes.
    if (!mFlashing) return;
    if (engine::Tween* pulse = mFlashTween.Get()) pulse->Kill();
    mFlashTween = nullptr;
    mFlashing = false;
    SetAdditiveTintColor(engine::Color::Clear());
}

void FUIButton::FlashNewlyActive(bool useColor, bool useScale) {
    // This stops a running Flash pulse too but leaves mFlashing set, so a later ClearFlash still
    // wipes the tint.
    engine::TweenEngine::KillTweensOf(this);
    if (useColor) {
        SetAdditiveTintColor(engine::Color::Clear());
        engine::TweenEngine::To(this, "AdditiveTintColor", NewlyActiveTint, cNewlyActiveTintSeconds)
            ->SetLoops(cNewlyActiveLoops, engine::LoopType::PingPong);
    }
    if (useScale)
        engine::TweenEngine::To(this, "Scale", cNewlyActiveScale, cNewlyActiveScaleSeconds)
            ->SetLoops(cNewlyActiveLoops, engine::LoopType::PingPong);
}

void FUIButton::TurnOnSpinner() {
    if (mSpinner) return;
    mSpinner = engine::Make<FSprite>(std::string(), cSpinnerElement);
    AddChild(mSpinner.Get());
    mSpinner->SetColor(cSpinnerTint);
    // The shorter side keeps the spinner square and within the button: a button of 200 by 60 gets
    // one of 60 by 60.
    const float side = std::min(Width(), Height());
    mSpinner->DockInside(this, InnerDock::Center, side, side);
    auto turn = engine::Make<anim::FEntityActionTweenPropertyByFloat>(cSpinnerTurnSeconds, "Rotation", cFullTurnDegrees,
                                                                      engine::Ease::Linear);
    auto forever = engine::Make<anim::FEntityActionRepeat>(anim::FEntityActionRepeat::cForever, turn);
    mSpinner->AddAction(forever.Get());
}

void FUIButton::TurnOffSpinner() {
    FNode::Cleanup(mSpinner.Get());
    mSpinner = nullptr;
}

void FUIButton::TurnOnHighlight() {
    if (mHighlightFX) return;
    auto highlight = engine::Make<FGameObjectNode>();
    highlight->SetGameObjectFromTemplate(cHighlightTemplate);
    highlight->SetSortZ(cHighlightSortZ);
    AddChild(highlight.Get());
    mHighlightFX = highlight.Get();
}

void FUIButton::TurnOffHighlight() {
    if (!mHighlightFX) return;
    mHighlightFX->Unparent();
    mHighlightFX->Dispose();
    mHighlightFX = nullptr;
}

}  // namespace ui2d
