/*
 * Lays out a set of interface widgets on one modal page and connects them through their callbacks.
 * OnMade creates and wires them, then pushes a full slider value through the handler so that the
 * bar and the timer start in step with it. Later slider changes take the same path, while the
 * check box and the bubble report to the status line directly. Both the close button and Escape
 * end in Close, which asks the HUD to remove the page.
 */
#include "debug/pages/FPageDebugWidgets.h"

#include <cmath>

#include <fmt/format.h>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cBackdropElement = "BlackSquare.png";
constexpr std::string_view cCloseElement = "ButtonClose.png";
constexpr std::string_view cCloseSound = "UIButtonClose";
constexpr const char* cFont = "DefaultStyle";
constexpr const char* cToggleId = "DebugWidgets.Toggle";
constexpr float cToggleTextSize = 40.0f;
/// The toggle's label keeps this far left of its box.
constexpr float cToggleTextOffset = -16.0f;
constexpr float cRowGap = 56.0f;
constexpr float cTimerOffsetX = -220.0f;
constexpr float cBubbleOffsetX = 200.0f;
constexpr float cLowerRowY = -90.0f;
constexpr float cStatusHeight = 48.0f;
constexpr float cStatusOffset = 32.0f;
constexpr int cMilli = 1000;
const engine::Color cBarBack{0.25f, 0.25f, 0.25f, 1.0f};
const engine::Color cBarFill{0.3f, 0.8f, 0.35f, 1.0f};
const engine::Color cBarLow{0.9f, 0.2f, 0.15f, 1.0f};
constexpr float cLowFill = 0.25f;

// Gives a zero size when there is no screen yet, so callers need no null check of their own.
engine::Vector2 ScreenSize() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
}
}  // namespace

FPageDebugWidgets::FPageDebugWidgets(std::string name) : FUIPage(std::move(name)) {
    Modal = true;
}

// Creation order matters less than when callbacks run: several of them use widgets made further
// down, so no callback may fire before the last widget exists.
void FPageDebugWidgets::OnMade() {
    FUIPage::OnMade();
    // The collider is parented before the dialog and sized to the whole screen in LayoutPage.
    mBackground = engine::Make<ui2d::FUICollider>(Name + ".Collider", false);
    mBackground->SetParent(this);
    mDialog = engine::Make<ui2d::FSprite>(std::string(), cBackdropElement);
    mDialog->SetParent(this);
    mTitle =
        engine::Make<text::FLabel>(std::string(), std::string(cFont), "Widgets", cTitlePointSize, true, true, false);
    mTitle->SetParent(mDialog.Get());
    mBackButton = engine::Make<ui2d::FUIButton>("ButtonClose");
    mBackButton->SetBackground(cCloseElement);
    mBackButton->AddHandleRelease(this, &FPageDebugWidgets::HandleBackButton);
    mBackButton->SetParent(mDialog.Get());

    mToggle = FUI::Buttons::AllocateToggleButton(cToggleId, true, cToggleTextSize, cToggleTextOffset, nullptr);
    mToggle->SetParent(mDialog.Get());
    // The lambda uses mStatus, which is still null here and is made near the end of this method,
    // so the checked state must not be changed before then.
    mToggle->AddHandleCheckedChanged(this, "status", [this](FUIToggleButton* toggle) {
        mStatus->SetText(toggle->Checked() ? "Check box: on" : "Check box: off");
    });

    mSlider = engine::Make<FUISliderBar>(Name + ".Slider");
    mSlider->SetParent(mDialog.Get());
    mSlider->SetSliderBar("ScrollBarGutter.png");
    // The slider's height serves for both sides of its button, making it a 48 by 48 square.
    mSlider->SetSliderButton("UIBox001.png", cSliderSize.y, cSliderSize.y);
    mSlider->AddHandleSliderValueChanged(this, &FPageDebugWidgets::HandleSliderValueChanged);

    mProgressBar =
        engine::Make<FUIProgressBar>(Name + ".Progress", "WhiteSquare.png", "WhiteSquare.png", "WhiteSquare.png");
    mProgressBar->SetParent(mDialog.Get());
    mProgressBar->SetBackgroundColor(cBarBack);
    mProgressBar->SetDefaultForegroundColor(cBarFill);
    mProgressBar->AddForegroundPoint(cLowFill, cBarLow);

    mTimer = engine::Make<FNodeCircleTimer>(Name + ".Timer", cTimerSize, "Spinner.png", "HUDCoin.png", cFont,
                                            cStatusPointSize, true);
    mTimer->SetParent(mDialog.Get());
    // The timer gets its remaining time by calling back into the page, so it follows mRemaining
    // without being told of changes. The page itself never counts that value down; it changes only
    // when the slider handler runs.
    mTimer->Setup(math::Fix64(cTimerSeconds), [this] { return mRemaining; });

    mBubble = engine::Make<FNodeDialogBubble>(Name + ".Bubble", cBubbleText, [this] { HandleBubbleTap(); });
    mBubble->SetParent(mDialog.Get());
    mBubble->SetTabLocation(ui2d::OuterDock::Bottom, 0.0f, 8.0f, false, false);

    // Unlike the other widgets, the banner gets no parent here and no place in LayoutPage; a
    // bubble tap turns it on.
    mErrorBanner = engine::Make<FPageGenericError>();
    mStatus = engine::Make<text::FLabel>(std::string(), std::string(cFont), "Touch a widget.", cStatusPointSize, true,
                                         true, false);
    mStatus->SetParent(mDialog.Get());

    // The first value is set only now because the handler writes to the bar and the status label,
    // which both have to exist.
    mSlider->SetSliderValue(1.0f);
    // Calling the handler directly brings the bar, the remaining time and the status to the full
    // value without relying on SetSliderValue to notify.
    HandleSliderValueChanged(mSlider.Get(), 1.0f);
}

void FPageDebugWidgets::LayoutPage() {
    FUIPage::LayoutPage();
    // Sizes are read from the screen at each layout, so a new layout picks up a changed screen.
    const engine::Vector2 screen = ScreenSize();
    mBackground->SetSize(screen);
    mBackground->DockInside(this, ui2d::InnerDock::Center, screen);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screen);
    mTitle->SetColor(FUI::Colors::UITitle());
    mTitle->DockInside(mDialog.Get(), ui2d::InnerDock::Top, screen.x, cTitlePointSize, 0.0f, -cStatusOffset);
    mBackButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, FUI::Buttons::BackButtonSize,
                            FUI::Buttons::BackButtonOffset);
    // Rows are offset from the dialog's centre, upwards when positive: the check box at 3 * 56 =
    // 168, the slider at 1.5 * 56 = 84, the bar at 0, and the timer and bubble together at -90.
    mToggle->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cToggleSize, {0.0f, 3.0f * cRowGap});
    mSlider->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cSliderSize, {0.0f, 1.5f * cRowGap});
    mProgressBar->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cBarSize, {0.0f, 0.0f});
    mTimer->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cTimerSize, {cTimerOffsetX, cLowerRowY});
    mBubble->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mBubble->GetBubbleSize(), {cBubbleOffsetX, cLowerRowY});
    mStatus->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, screen.x, cStatusHeight, 0.0f, cStatusOffset);
    MarkDirtyRecursive();
}

void FPageDebugWidgets::HandleSliderValueChanged(FUISliderBar* /*slider*/, float value) {
    mProgressBar->SetPercentage(value);
    // The time goes through whole milliseconds into fixed point, rounded to the nearest: 0.25
    // gives 0.25 * 10 * 1000 = 2500, and 2500 / 1000 is 2.5 seconds.
    mRemaining = math::Fix64(static_cast<int>(std::lround(value * cTimerSeconds * cMilli))) / math::Fix64(cMilli);
    mStatus->SetText(fmt::format("Slider: {:.2f}", value));
}

void FPageDebugWidgets::HandleBubbleTap() {
    mStatus->SetText("Bubble tapped");
    mErrorBanner->TurnOnError(cBannerText);
}

bool FPageDebugWidgets::HandleInput(float /*deltaTime*/) {
    // Only Escape is reported as handled; for other keys the method returns false.
    if (!engine::Input::KeyDown(engine::Key::Escape)) return false;
    Close();
    return true;
}

void FPageDebugWidgets::HandleBackButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Close();
}

// Sound manager and HUD are each checked, so closing without one of them still does the other's
// part.
void FPageDebugWidgets::Close() {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSound);
    if (FHUD* hud = FApp::HUD.Get()) hud->RemovePage(this);
}

}  // namespace game
