/*
 * Lays out a fixed 460 by 150 box with a title, a status and a centred row of three buttons, and
 * gives each button a release handler that plays a click. OnMade builds all the parts once, with
 * the texts set there and not changed afterwards in this code. Entering and leaving the stage adds
 * and removes the update subscription. The parts are docked to the panel itself, so they rely on
 * SelfResizeExtents giving it a size when nothing docks it.
 */
#include "debug/panels/FPanelRecordGameControl.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "hud/FUI.h"
#include "text/FLoc.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cBoxElement = "UIBox001.png";
constexpr float cOwnBorder = -1.0f;
constexpr const char* cFont = "DefaultStyle";
constexpr std::string_view cClickSound = "UIButton";
/// What the title names while no recording is loaded.
constexpr const char* cNoRecording = "None";

void Click() {
    // Without a sound manager the click is simply silent.
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cClickSound);
}
}  // namespace

// The label is attached to the panel here, but the caller still has to dock it.
engine::Ref<text::FLabel> FPanelRecordGameControl::MakeLabel(const std::string& text) {
    auto label = engine::Make<text::FLabel>(std::string(), std::string(cFont), text, cTextPointSize, true, true, false);
    label->SetParent(this);
    return label;
}

// Unlike MakeLabel, this leaves the button without a parent; OnMade hands it to the button stack.
engine::Ref<ui2d::FUIButton> FPanelRecordGameControl::MakeButton(const std::string& name) {
    auto button = engine::Make<ui2d::FUIButton>(name);
    button->SetBackground(cBoxElement);
    return button;
}

void FPanelRecordGameControl::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FSlicedSprite>("PanelRecordGameControl.Background", cBoxElement, cOwnBorder);
    mBackground->SetParent(this);
    mBackground->DockInside(this, ui2d::InnerDock::Center, cSize);

    mRecordGameTitle = MakeLabel(text::FLoc::Format("RecordGameControl.Title", cNoRecording));
    mRecordGameTitle->SetColor(FUI::Colors::UITitle());
    mRecordGameTitle->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    // The title takes 0.6 and the status 0.4 of the 428 units between the side margins, 256.8 and
    // 171.2, so they meet without overlapping. Offsets point inwards: positive x from the left,
    // negative x from the right, negative y from the top.
    mRecordGameTitle->DockInside(this, ui2d::InnerDock::TopLeft, cTitleSize, {cMargin, -cMargin});
    mRecordGameStatus = MakeLabel(text::FLoc::Format("RecordGameControl.GameStopped"));
    mRecordGameStatus->Justify(ui2d::Sides::Right, ui2d::Sides::Top);
    mRecordGameStatus->DockInside(this, ui2d::InnerDock::TopRight, cStatusSize, {-cMargin, -cMargin});

    mButtonStack =
        engine::Make<ui2d::FNodeStack>("RecordGameControl.ButtonStack", ui2d::FNodeStack::Modes::CenteredX, cButtonGap);
    mButtonStack->SetParent(this);
    mStopButton = MakeButton("RecordGameControl.ButtonStop");
    mStopButton->AddHandleRelease(this, &FPanelRecordGameControl::HandleButtonStop);
    mFastForwardButton = MakeButton("RecordGameControl.ButtonFastForward");
    mFastForwardButton->AddHandleRelease(this, &FPanelRecordGameControl::HandleButtonFastForward);
    mRestartButton = MakeButton("RecordGameControl.ButtonRestart");
    mRestartButton->AddHandleRelease(this, &FPanelRecordGameControl::HandleButtonRestart);

    // Three buttons of 72 with two gaps of 16 take 248 of the row's 428 units, so another button
    // of this size would still fit (336).
    mButtonStack->DockInside(this, ui2d::InnerDock::Bottom, cSize.x - 2.0f * cMargin, cButtonSize, 0.0f, cMargin);
    mButtonStack->ClearStack(false);
    for (ui2d::FUIButton* button : {mStopButton.Get(), mFastForwardButton.Get(), mRestartButton.Get()}) {
        mButtonStack->StackChild(button, {cButtonSize, cButtonSize}, {0.0f, 0.0f});
    }
}

void FPanelRecordGameControl::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Removed before it is added, so that entering the stage again cannot leave two subscriptions.
    ui2d::Tessera::RemoveSignalUpdate(this, &FPanelRecordGameControl::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FPanelRecordGameControl::HandleUpdate);
}

void FPanelRecordGameControl::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FPanelRecordGameControl::HandleUpdate);
}

void FPanelRecordGameControl::HandleUpdate() {
    FNode::HandleUpdate();
}

void FPanelRecordGameControl::HandleButtonStop(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Click();
}

void FPanelRecordGameControl::HandleButtonFastForward(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Click();
}

void FPanelRecordGameControl::HandleButtonRestart(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Click();
}

// A docked panel gets its extents from its constraints, through the base class. Otherwise Position
// is taken as the centre: at (500, 300) the extents start at (270, 225) and measure 460 by 150.
void FPanelRecordGameControl::SelfResizeExtents() {
    if (HasConstraints()) {
        FNode::SelfResizeExtents();
        return;
    }
    const engine::Vector2 size = cSize;
    const engine::Vector2 at = Position();
    SetExtents(at.x - size.x / 2.0f, at.y - size.y / 2.0f, size.x, size.y);
}

}  // namespace game
