#pragma once

#include <string>

#include "engine/Signal.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// A horizontal slider: a bar with a button that the player drags along it to choose a value between a minimum
/// and a maximum, optionally snapped to steps. Its listeners hear of every move, or only of the drag's end.
class FUISliderBar : public ui2d::FDimNode {
public:
    using ValueChangedSignal = engine::Signal<FUISliderBar*, float>;

    std::string_view ClassName() const override { return "FUISliderBar"; }

    bool ContinuousUpdates = true;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    /// Snapping is off unless the step is above FMath::Epsilon.
    float QuantizeStep = -1.0f;

    /// The value's place in the range, 0 to 1.
    float NormalizedValue() const;
    /// Snaps to the step (halves to the even multiple) and places the button; tells no listener.
    void SetNormalizedValue(float v);
    float GetSliderValue() const { return mValue; }
    /// Held within the range, not snapped; tells no listener.
    void SetSliderValue(float value);
    engine::Color SliderBarColor() const { return mSliderBarColor; }
    void SetSliderBarColor(engine::Color color);
    engine::Color SliderButtonColor() const { return mSliderButtonColor; }
    void SetSliderButtonColor(engine::Color color);
    bool Dragging() const { return mDragging; }

    void SetSliderBar(const std::string& barSpriteName);
    /// The first call makes the button with that size; later calls change only its art.
    void SetSliderButton(const std::string& buttonBackground, float width, float height);
    ui2d::FSlicedSprite* SliderBarSprite() const { return mSliderBarSprite.Get(); }
    ui2d::FUIButton* SliderButton() const { return mSliderButton.Get(); }

    template <class... H>
    void AddHandleSliderValueChanged(H&&... handler) {
        mHandleSliderValueChanged.Add(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleSliderValueChanged(H&&... handler) {
        mHandleSliderValueChanged.Remove(std::forward<H>(handler)...);
    }

    void SelfResizeExtents() override;

    void HandleButtonTap(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButtonMove(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButtonRelease(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButtonCancel(ui2d::FUIButton* button, ui2d::FTouch touch);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUISliderBar(const std::string& name);

private:
    void UpdateSliderButtonPos(float sliderWidth);
    void EndDrag();

    engine::Ref<ui2d::FSlicedSprite> mSliderBarSprite;
    engine::Ref<ui2d::FUIButton> mSliderButton;
    float mSliderButtonWidth = 0.0f;
    engine::Color mSliderBarColor = engine::Color::White();
    engine::Color mSliderButtonColor = engine::Color::White();
    float mValue = 0.0f;
    bool mDragging = false;
    engine::Vector2 mButtonDragOffset{0.0f, 0.0f};
    ValueChangedSignal mHandleSliderValueChanged;
};

}  // namespace game
