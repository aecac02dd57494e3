/*
 * Builds a button from optional visual parts over a touch collider and turns the collider's
 * signals into looks and handler calls. A press, release or cancel first tests mEnabled, then
 * starts the colour and scale tweens, then goes through a CheckHandle method that updates mPressed
 * and raises the matching signal. The parts are made on first use and kept by reference, so the
 * background and focus frame can be detached and attached again. Keyboard focus swaps the
 * background, shows the frame and lets typed characters raise the key signals.
 */
#include "ui2d/FUIButton.h"
#include "ui2d/FSprite.h"

#include "engine/tween/TweenEngine.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUICollider.h"
#include "ui2d/FUITooltip.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {
constexpr std::string_view cNamePrefix = "Button";
constexpr float cSlicedBorderFromAtlas = -1.0f;
constexpr char16_t cEscape = 27, cTab = 9, cShiftTab = 11, cBackquote = 96, cLineFeed = 10, cReturn = 13;

}  // namespace

std::string FUIButton::ButtonName(std::string_view name) {
    return name.empty() ? std::string() : std::string(cNamePrefix) + std::string(name);
}

// ButtonName can run here, before the base exists, because it is static.
FUIButton::FUIButton(std::string_view name) : FDimNode(ButtonName(name)) {}

void FUIButton::OnMade() {
    FDimNode::OnMade();
    // Bound to the virtual handlers, so that a derived button hears the touches in its own overrides.
    mCollider = engine::Make<FUICollider>(Name, false);
    mCollider->AddSignalPress(this, &FUIButton::HandleTouchBegin);
    mCollider->AddSignalMove(this, &FUIButton::HandleTouchMove);
    mCollider->AddSignalRelease(this, &FUIButton::HandleTouchRelease, cDefaultReleaseActivationDistance);
    mCollider->AddSignalCancel(this, &FUIButton::HandleTouchCancel);
    AddChild(mCollider.Get());
    mCollider->ExpandToFill(this);
    mTooltip = engine::Make<FUITooltip>(Name + "Tooltip");
}

// ---- Parts ----

void FUIButton::SetBackground(std::string_view elementName) {
    if (elementName.empty()) {
        // The reference is kept, so a later name reuses this sprite instead of making another.
        if (mBackground) mBackground->Unparent();
        return;
    }
    if (mBackground) {
        mBackground->SetSprite(elementName);
        AddChild(mBackground.Get());
    } else {
        mBackground = engine::Make<FSlicedSprite>(std::string(), elementName, cSlicedBorderFromAtlas);
        AddChild(mBackground.Get());
        mBackground->ExpandToFill(this);
    }
    // Children added earlier would otherwise lie beneath the background.
    mBackground->MoveToBottom();
    // Applies the normal tint even while the button is pressed, so a swap during a press loses the
    // pressed tint.
    mBackground->SetColor(BackgroundColorNormal);
}

void FUIButton::SetForeground(std::string_view elementName) {
    // Unlike SetBackground, an empty name leaves the foreground as it is.
    if (elementName.empty()) return;
    if (mForeground) {
        mForeground->SetSprite(elementName);
    } else {
        mForeground = engine::Make<FSlicedSprite>(std::string(), elementName, cSlicedBorderFromAtlas);
        AddChild(mForeground.Get());
        mForeground->ExpandToFill(this);
    }
    mForeground->SetColor(ForegroundColorNormal);
}

void FUIButton::SetFocusSprite(std::string_view elementName, engine::Vector2 size) {
    if (elementName.empty()) return;
    if (mFocusSprite)
        mFocusSprite->SetSprite(elementName);
    else
        mFocusSprite = engine::Make<FSlicedSprite>(std::string(), elementName, cSlicedBorderFromAtlas);
    AddChild(mFocusSprite.Get());
    mFocusSprite->DockInside(this, InnerDock::Center, size);
}

void FUIButton::SetFocusSpriteExtent(engine::Vector2 size, engine::Vector2 offset) {
    if (mFocusSprite) mFocusSprite->DockInside(this, InnerDock::Center, size, offset);
}

void FUIButton::SetText(const std::string& text, const std::string& fontStyleName, float pointSize, float border) {
    // Style, size and border count only on the call that makes the label; later calls ignore them.
    if (!mLabel) {
        mLabel = engine::Make<text::FLabel>(Name + "ButtonLabel", fontStyleName, text, pointSize, true, true, false);
        AddChild(mLabel.Get());
        mLabel->ExpandToFill(this, -border, -border);
    }
    mLabel->SetColor(ForegroundColorNormal);
    mLabel->SetText(text);
}

void FUIButton::SetText(const std::string& text) {
    // Does nothing until the longer SetText has made the label; the other text setters below
    // depend on it in the same way.
    if (mLabel) mLabel->SetText(text);
}

void FUIButton::JustifyText(Sides jx, Sides jy) {
    if (mLabel) mLabel->Justify(jx, jy);
}

void FUIButton::SetTextExtents(engine::Vector2 size, engine::Vector2 offset) {
    if (mLabel) mLabel->DockInside(this, InnerDock::Center, size, offset);
}

void FUIButton::SetTextWrap(bool v) {
    if (mLabel) mLabel->SetWrap(v);
}

void FUIButton::SetTextShrinkToFitContainer(bool v) {
    if (mLabel) mLabel->ShrinkToFitContainer(v);
}

std::string FUIButton::Text() const {
    return mLabel ? mLabel->Text() : std::string();
}

void FUIButton::SetBackgroundColor(engine::Color backgroundColor) {
    if (mBackground) {
        // A press or release tween still running would otherwise overwrite the new colour.
        mBackground->KillTweens(false);
        mBackground->SetColor(backgroundColor);
    }
    // With both tints equal a press no longer shows in the colour; set a different pressed tint
    // after this call, not before.
    BackgroundColorNormal = BackgroundColorPressed = backgroundColor;
}

void FUIButton::SetForegroundColor(engine::Color foregroundColor) {
    // Foreground and label share one pair of tints, so they change together; parts not made yet
    // are skipped.
    for (FNode* part : {static_cast<FNode*>(mForeground.Get()), static_cast<FNode*>(mLabel.Get())}) {
        if (!part) continue;
        part->KillTweens(false);
        part->SetColor(foregroundColor);
    }
    ForegroundColorNormal = ForegroundColorPressed = foregroundColor;
}

void FUIButton::SetColliderScale(engine::Vector2 scale) {
    mColliderScale = scale;
    // The scale takes effect only when SelfResizeExtents docks the collider again.
    MarkDirtyRecursive();
}

void FUIButton::SelfResizeExtents() {
    FDimNode::SelfResizeExtents();
    // Scales the touch area about the button's centre: a 200 by 80 button with scale (1.5, 1) gets
    // a 300 by 80 collider. Width and Height are read after the base has resized.
    mCollider->DockInside(this, InnerDock::Center, Width() * mColliderScale.x, Height() * mColliderScale.y);
}

bool FUIButton::CalculateExtents() {
    const bool own = FDimNode::CalculateExtents();
    // Worked out before the two results are joined, so the label's extents are calculated even
    // when the button's own fail.
    const bool label = !mLabel || mLabel->CalculateExtents();
    return own && label;
}

// ---- Touches ----

void FUIButton::TweenColor(FNode* node, engine::Color color) {
    if (!node) return;
    // Stops an earlier tween first, so that a quick release does not leave two tweens pulling the
    // colour in opposite directions.
    node->KillTweens(false);
    engine::TweenEngine::To(node, "Color", color, TweenTime);
}

void FUIButton::TweenScale(float scale) {
    KillTweens(false);
    engine::TweenEngine::To(this, "Scale", scale, TweenTime);
}

void FUIButton::HandleTouchBegin(FUICollider* /*collider*/, FTouch touch) {
    if (!mEnabled) {
        // A disabled button keeps its look and its pressed mark; only the disabled handlers hear
        // the touch.
        CheckHandleDisabled(touch);
        return;
    }
    TweenColor(mBackground.Get(), BackgroundColorPressed);
    TweenColor(mForeground.Get(), ForegroundColorPressed);
    TweenColor(mLabel.Get(), ForegroundColorPressed);
    TweenScale(ScalePressed);
    // Handlers run after the tweens have started, so one that calls SetBackgroundColor stops the
    // tween and its colour stays.
    CheckHandleTap(touch);
}

void FUIButton::HandleTouchMove(FUICollider* /*collider*/, FTouch touch) {
    if (mEnabled) mHandleMove.Raise(this, touch);
}

void FUIButton::HandleTouchRelease(FUICollider* /*collider*/, FTouch touch) {
    if (!mEnabled) return;
    TweenToNormal();
    CheckHandleRelease(touch);
}

void FUIButton::HandleTouchCancel(FUICollider* /*collider*/, FTouch touch) {
    if (!mEnabled) return;
    TweenToNormal();
    CheckHandleCancel(touch);
}

// Leaves mPressed alone; the release and cancel paths clear it separately.
void FUIButton::TweenToNormal() {
    TweenColor(mBackground.Get(), BackgroundColorNormal);
    TweenColor(mForeground.Get(), ForegroundColorNormal);
    TweenColor(mLabel.Get(), ForegroundColorNormal);
    TweenScale(ScaleNormal);
}

void FUIButton::CheckHandleTap(const FTouch& touch) {
    // Changed before the signal is raised, so handlers that ask Pressed() see the new state;
    // release and cancel keep the same order.
    mPressed = true;
    mHandleTap.Raise(this, touch);
}

void FUIButton::CheckHandleRelease(const FTouch& touch) {
    mPressed = false;
    mHandleRelease.Raise(this, touch);
}

void FUIButton::CheckHandleCancel(const FTouch& touch) {
    mPressed = false;
    mHandleCancel.Raise(this, touch);
}

void FUIButton::CheckHandleDisabled(const FTouch& touch) {
    mHandleDisabled.Raise(this, touch);
}

// ---- States ----

void FUIButton::Enable(bool v, bool force) {
    if (!force && mEnabled == v) return;
    mEnabled = v;
    // Enabling sets plain white, replacing whatever tint the button itself had.
    SetColor(v ? engine::Color::White() : cDisabledTint);
}

// Without changeColor the button stops responding but keeps its look. Enable(false, false)
// afterwards returns early and does not grey it either; that takes force.
void FUIButton::Disable(bool changeColor, bool force) {
    if (!force && !mEnabled) return;
    mEnabled = false;
    if (changeColor) SetColor(cDisabledTint);
}

bool FUIButton::IsMouseOver() {
    return mCollider->ContainsPoint(Tessera::GetMousePosition(), nullptr);
}

// ---- Keys and focus ----

void FUIButton::HandleKeyInput(std::u16string input) {
    if (!HasFocus()) return;
    // Characters are handled in order and ordinary ones are skipped: "ab" followed by code 9
    // raises only the tab signal, once, with true.
    for (char16_t c : input) {
        switch (c) {
            case cEscape: mHandleEscape.Raise(this, {}); break;
            case cTab: mHandleTab.Raise(this, {}, true); break;
            case cShiftTab: mHandleTab.Raise(this, {}, false); break;
            case cBackquote: mHandleBackquote.Raise(this, {}); break;
            case cLineFeed:
            case cReturn: mHandleEnter.Raise(this, {}); break;
            default: break;
        }
    }
}

void FUIButton::HandleGainFocus() {
    FDimNode::HandleGainFocus();
    // SetBackground also attaches the sprite again, so gaining focus brings back a detached
    // background when a focus name is set.
    if (mBackground && !FocusBackgroundSprite.empty()) SetBackground(FocusBackgroundSprite);
    if (mFocusSprite) AddChild(mFocusSprite.Get());
}

void FUIButton::HandleLoseFocus() {
    if (mBackground && !NonFocusBackgroundSprite.empty()) SetBackground(NonFocusBackgroundSprite);
    // Only detached: the reference remains for HandleGainFocus to add again.
    if (mFocusSprite) mFocusSprite->Unparent();
    FDimNode::HandleLoseFocus();
}

// ---- Stage ----

void FUIButton::HandleAddedToStage() {
    FDimNode::HandleAddedToStage();
    // Subscribed only while on stage; the removal below must name the same owner and method to
    // undo it.
    Tessera::AddSignalUpdate(this, &FUIButton::HandleTooltipUpdate);
}

void FUIButton::HandleRemovedFromStage() {
    FDimNode::HandleRemovedFromStage();
    Tessera::RemoveSignalUpdate(this, &FUIButton::HandleTooltipUpdate);
}

}  // namespace ui2d
