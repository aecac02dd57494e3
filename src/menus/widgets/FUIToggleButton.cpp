/*
 * Gives a button a checked state that flips on release, with one foreground for checked and an
 * optional other for unchecked. A touch tweens the background and both foregrounds to their
 * pressed look; release and cancel tween them back, but only release changes the state. While
 * disabled, the button reports the touch's start through CheckHandleDisabled and ignores its end.
 */
#include "menus/widgets/FUIToggleButton.h"

#include "engine/tween/TweenEngine.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

namespace {
constexpr float cBordersFromAtlas = -1.0f;
}  // namespace

// Setting the current state again raises nothing. The flag and the sprites change before the
// signal, so listeners find the new state in place.
void FUIToggleButton::SetChecked(bool v) {
    if (v == mChecked) return;
    mChecked = v;
    SetToggleVisibility();
    mHandleCheckedChanged.Raise(this);
}

void FUIToggleButton::SetToggleVisibility() {
    if (mForeground) mForeground->SetVisible(mChecked);
    if (mForegroundUnchecked) mForegroundUnchecked->SetVisible(!mChecked);
}

void FUIToggleButton::SetForegroundUnchecked(const std::string& foreground) {
    if (foreground.empty()) return;
    if (mForegroundUnchecked) {
        mForegroundUnchecked->SetSprite(foreground);
    } else {
        mForegroundUnchecked = engine::Make<ui2d::FSlicedSprite>(std::string(), foreground, cBordersFromAtlas);
        AddChild(mForegroundUnchecked.Get());
        mForegroundUnchecked->ExpandToFill(this);
    }
    mForegroundUnchecked->SetColor(ForegroundColorNormal);
    // A sprite made while the button is checked has to be hidden at once, or both foregrounds
    // would show.
    SetToggleVisibility();
}

void FUIToggleButton::SetText(const std::string& text, const std::string& font, float pointSize, bool labelOnLeft,
                              float offset) {
    using ui2d::HorizSide;
    using ui2d::VertSide;
    FUIButton::SetText(text, font, pointSize, cLabelBorder);
    // Measured after the base has set the text, since the label is docked beside the button at
    // exactly this width. For a text 80 wide, an offset of -10 on the left spans -90 to -10 from
    // the left edge, and 10 on the right spans 10 to 90 from the right edge.
    const float width = mLabel->TextWidth();
    if (labelOnLeft)
        mLabel->DockCustom(this, HorizSide::Left, offset - width, this, HorizSide::Left, offset, this, VertSide::Top, 0,
                           this, VertSide::Bottom, 0);
    else
        mLabel->DockCustom(this, HorizSide::Right, offset, this, HorizSide::Right, offset + width, this, VertSide::Top,
                           0, this, VertSide::Bottom, 0);
}

void FUIToggleButton::SetTextColor(engine::Color col) {
    if (mLabel) mLabel->SetColor(col);
}

// Accepts null, so callers can pass layers that were never made.
void FUIToggleButton::TweenSprite(ui2d::FNode* sprite, engine::Color color, float scale) {
    if (!sprite) return;
    TweenColor(sprite, color);
    engine::TweenEngine::To(sprite, "Scale", scale, TweenTime);
}

void FUIToggleButton::HandleTouchBegin(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    if (!mEnabled) {
        CheckHandleDisabled(touch);
        return;
    }
    TweenSprite(mBackground.Get(), BackgroundColorPressed, ScalePressed);
    TweenSprite(mForeground.Get(), ForegroundColorPressed, ScalePressed);
    // The hidden foreground is tweened along with the visible one, so the two match when release
    // swaps them.
    TweenSprite(mForegroundUnchecked.Get(), ForegroundColorPressed, ScalePressed);
    CheckHandleTap(touch);
}

void FUIToggleButton::HandleTouchRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    if (!mEnabled) return;
    // Flipped before CheckHandleRelease, so release handlers read the new state, and
    // checked-changed listeners hear first.
    SetChecked(!mChecked);
    SetToggleVisibility();
    TweenToNormal();
    CheckHandleRelease(touch);
}

void FUIToggleButton::HandleTouchCancel(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    if (!mEnabled) return;
    TweenToNormal();
    CheckHandleCancel(touch);
}

void FUIToggleButton::TweenToNormal() {
    TweenSprite(mBackground.Get(), BackgroundColorNormal, ScaleNormal);
    TweenSprite(mForeground.Get(), ForegroundColorNormal, ScaleNormal);
    TweenSprite(mForegroundUnchecked.Get(), ForegroundColorNormal, ScaleNormal);
}

}  // namespace game
