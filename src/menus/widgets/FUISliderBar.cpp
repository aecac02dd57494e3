/*
 * Turns the drag of a button along a bar into a value, and a value back into the button's place. A
 * move is converted to a fraction from 0 to 1 and goes through SetNormalizedValue, which may snap
 * the value and then places the button again. Both directions measure x from the bar's centre over
 * the bar's width less the button's, and have to stay each other's inverse. The setters are
 * silent; listeners are told only from the drag handlers.
 */
#include "menus/widgets/FUISliderBar.h"

#include <algorithm>
#include <cmath>

#include "math/FMath.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"

namespace game {

namespace {
constexpr std::string_view cNamePrefix = "SliderBar";
constexpr float cBordersFromAtlas = -1.0f;

std::string SliderName(const std::string& name) {
    return name.empty() ? std::string() : std::string(cNamePrefix) + name;
}
}  // namespace

FUISliderBar::FUISliderBar(const std::string& name) : FDimNode(SliderName(name)) {}

// Clamped because the public ends can change after the value was set. Reversed ends work too: from
// 10 down to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
float FUISliderBar::NormalizedValue() const {
    // A slider whose ends hold the same value has no place along it but the left end.
    if (MaxValue == MinValue) return 0.0f;
    return std::clamp((mValue - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

// In a range of 0 to 10 with a step of 2, 0.5 becomes 5, then 2.5 steps, rounded to 2, so the
// value is 4 and the button goes to 0.4. Steps are counted from zero, not from MinValue.
void FUISliderBar::SetNormalizedValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    mValue = MinValue + v * (MaxValue - MinValue);
    // std::nearbyint rounds a half to the even integer under the default rounding mode.
    if (QuantizeStep > math::FMath::Epsilon) mValue = std::nearbyint(mValue / QuantizeStep) * QuantizeStep;
    UpdateSliderButtonPos(Width());
}

void FUISliderBar::SetSliderValue(float value) {
    // The ends are sorted first, because std::clamp is undefined when its lower bound exceeds its
    // upper one.
    mValue = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    UpdateSliderButtonPos(Width());
}

// The colour is kept as well as applied, so one set before the sprite exists takes effect when
// SetSliderBar makes it.
void FUISliderBar::SetSliderBarColor(engine::Color color) {
    mSliderBarColor = color;
    if (mSliderBarSprite) mSliderBarSprite->SetColor(color);
}

void FUISliderBar::SetSliderButtonColor(engine::Color color) {
    mSliderButtonColor = color;
    if (mSliderButton) mSliderButton->SetColor(color);
}

void FUISliderBar::SetSliderBar(const std::string& barSpriteName) {
    if (barSpriteName.empty()) return;
    if (mSliderBarSprite) {
        mSliderBarSprite->SetSprite(barSpriteName);
    } else {
        mSliderBarSprite = engine::Make<ui2d::FSlicedSprite>(std::string(), barSpriteName, cBordersFromAtlas);
        AddChild(mSliderBarSprite.Get());
        mSliderBarSprite->ExpandToFill(this);
    }
    mSliderBarSprite->SetColor(mSliderBarColor);
}

void FUISliderBar::SetSliderButton(const std::string& buttonBackground, float width, float height) {
    if (buttonBackground.empty()) return;
    if (!mSliderButton) {
        mSliderButton = engine::Make<ui2d::FUIButton>(Name + "Button");
        // Handlers are added only when the button is made, so changing its art later does not
        // register them twice.
        mSliderButton->AddHandleTap(this, &FUISliderBar::HandleButtonTap);
        mSliderButton->AddHandleMove(this, &FUISliderBar::HandleButtonMove);
        mSliderButton->AddHandleRelease(this, &FUISliderBar::HandleButtonRelease);
        mSliderButton->AddHandleCancel(this, &FUISliderBar::HandleButtonCancel);
        AddChild(mSliderButton.Get());
        mSliderButton->DockInside(this, ui2d::InnerDock::Center, width, height);
        mSliderButtonWidth = width;
    }
    mSliderButton->SetBackground(buttonBackground);
    mSliderButton->SetColor(mSliderButtonColor);
}

void FUISliderBar::SelfResizeExtents() {
    FDimNode::SelfResizeExtents();
    UpdateSliderButtonPos(CachedExtents().width);
}

void FUISliderBar::UpdateSliderButtonPos(float sliderWidth) {
    if (!mSliderBarSprite || !mSliderButton) return;
    const float travel = sliderWidth - mSliderButtonWidth;
    mSliderButton->SetPosition({-travel / 2 + NormalizedValue() * travel, 0.0f});
}

void FUISliderBar::HandleButtonTap(ui2d::FUIButton* button, ui2d::FTouch touch) {
    // Remembers where on the button the touch landed, so that the button does not jump to centre
    // itself under the finger.
    mButtonDragOffset = button->GlobalToLocal(touch.Position);
    mDragging = true;
}

void FUISliderBar::HandleButtonMove(ui2d::FUIButton* /*button*/, ui2d::FTouch touch) {
    if (!mDragging || !mSliderBarSprite || !mSliderButton) return;
    const engine::Vector2 local = GlobalToLocal(touch.Position);
    // A knob wider than its bar has no room to travel: it stays at the centre, as one exactly as wide does.
    const float halfRange = std::max((mSliderBarSprite->Width() - mSliderButtonWidth) / 2, 0.0f);
    const float x = std::clamp(local.x - mButtonDragOffset.x, -halfRange, halfRange);
    mSliderButton->SetPosition({x, 0.0f});
    // A button as wide as the bar moves, but has no range to choose a value from.
    if (std::abs(2 * halfRange) <= math::FMath::Epsilon) return;
    // The inverse of UpdateSliderButtonPos: with a half range of 80, x = -40 gives 40 / 160 =
    // 0.25. With snapping on, this call moves the button from the finger's place to the step's.
    SetNormalizedValue((x + halfRange) / (2 * halfRange));
    if (ContinuousUpdates) mHandleSliderValueChanged.Raise(this, mValue);
}

void FUISliderBar::HandleButtonRelease(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    EndDrag();
}

void FUISliderBar::HandleButtonCancel(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    EndDrag();
}

// A cancelled drag ends like a released one: the value reached is kept, and listeners that were
// not told of the moves hear of it once.
void FUISliderBar::EndDrag() {
    mDragging = false;
    if (!ContinuousUpdates) mHandleSliderValueChanged.Raise(this, mValue);
}

}  // namespace game
