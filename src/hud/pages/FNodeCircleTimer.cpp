/*
 * Draws a countdown from two values handed to Setup: the full duration and a function that reports
 * the time left. OnMade builds the sprites and the label, and being on the stage subscribes the
 * node to the update signal. Each update then asks the function anew and sets the wipe and the
 * number from its answer, so the node keeps no clock of its own.
 */
#include "hud/pages/FNodeCircleTimer.h"

#include "core/FAssert.h"
#include "hud/FUI.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr float cBaseAngle = 0.0f;
constexpr float cFull = 1.0f;
}  // namespace

FNodeCircleTimer::FNodeCircleTimer(std::string name, engine::Vector2 size, std::string backgroundSprite,
                                   std::string foregroundSprite, std::string font, float pointSize, bool showTimerText)
    : FNode(std::move(name)),
      mSize(size),
      mBackgroundSprite(std::move(backgroundSprite)),
      mForegroundSprite(std::move(foregroundSprite)),
      mFont(std::move(font)),
      mPointSize(pointSize),
      mShowTimerText(showTimerText) {}

void FNodeCircleTimer::OnMade() {
    FNode::OnMade();
    // An empty sprite name leaves that part out, which is why HandleUpdate tests the foreground
    // and the label before using them.
    if (!mBackgroundSprite.empty()) {
        mBackground = engine::Make<ui2d::FSprite>(Name + ".Background", mBackgroundSprite);
        mBackground->SetParent(this);
        mBackground->DockInside(this, ui2d::InnerDock::Center, mSize);
    }
    if (!mForegroundSprite.empty()) {
        mForeground = engine::Make<ui2d::FRadialWipeSprite>(mForegroundSprite, false, cBaseAngle, cFull);
        mForeground->Name = Name + ".Foreground";
        mForeground->SetParent(this);
        mForeground->DockInside(this, ui2d::InnerDock::Center, mSize);
    }
    if (mShowTimerText) {
        mText = engine::Make<text::FLabel>(Name + ".Text", mFont, "0", mPointSize);
        mText->SetColor(FUI::Colors::White());
        mText->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
        mText->SetParent(this);
        mText->DockInside(this, ui2d::InnerDock::Center, mSize);
    }
}

bool FNodeCircleTimer::Setup(math::Fix64 duration, RemainingFunction getRemaining) {
    // A refused call leaves the earlier duration and function in force. The lower bound also keeps
    // the divisor in HandleUpdate above zero.
    if (!getRemaining || duration < math::Fix64::Epsilon) return false;
    mDuration = duration;
    mGetRemaining = std::move(getRemaining);
    return true;
}

math::Fix64 FNodeCircleTimer::GetRemaining() {
    if (!mGetRemaining) {
        core::FAssert::Fail("GetRemaining function not specified");
        return math::Fix64::Zero;
    }
    // The call runs on a copy, so a function that calls Setup on this timer does not destroy
    // itself while it runs.
    const RemainingFunction remaining = mGetRemaining;
    return remaining();
}

void FNodeCircleTimer::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Removing first keeps a single subscription if the node is added twice in a row.
    ui2d::Tessera::RemoveSignalUpdate(this, &FNodeCircleTimer::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FNodeCircleTimer::HandleUpdate);
}

void FNodeCircleTimer::HandleRemovedFromStage() {
    ui2d::Tessera::RemoveSignalUpdate(this, &FNodeCircleTimer::HandleUpdate);
    FNode::HandleRemovedFromStage();
}

void FNodeCircleTimer::HandleUpdate() {
    FNode::HandleUpdate();
    // The duration stays zero until a Setup succeeds, so a timer not yet set up skips both the
    // assertion in GetRemaining and a division by zero.
    if (mDuration <= math::Fix64::Zero) return;
    const math::Fix64 remaining = GetRemaining();
    // With 3 of 12 seconds left the wipe is set to 0.25.
    if (mForeground) mForeground->SetPercentage(static_cast<float>(remaining / mDuration));
    // Rounding up shows 3 for 2.1 seconds left, and 0 only once no time remains.
    if (mText) mText->SetText(std::to_string(static_cast<int>(static_cast<float>(math::Fix64::Ceiling(remaining)))));
}

}  // namespace game
