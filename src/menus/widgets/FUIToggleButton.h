#pragma once

#include <string>

#include "engine/Signal.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/FUITooltip.h"

namespace game {

/// A check box: a box whose art shows whether it is checked, with an optional label beside it. Each completed
/// press flips the state and tells the listeners; only the box's sprites shrink while it is held.
class FUIToggleButton : public ui2d::FUIButton {
public:
    using CheckedSignal = engine::Signal<FUIToggleButton*>;

    /// The inset of the label from the button's edges before it is docked beside the box.
    static constexpr float cLabelBorder = 3.0f;

    std::string_view ClassName() const override { return "FUIToggleButton"; }

    bool Checked() const { return mChecked; }
    /// Tells the listeners only when the state changes.
    void SetChecked(bool v);
    void SetToggleVisibility();
    void SetForegroundUnchecked(const std::string& foreground);
    ui2d::FSlicedSprite* ForegroundUnchecked() const { return mForegroundUnchecked.Get(); }
    /// The label, docked beside the box: a negative offset moves a left label away from it, a positive one a
    /// right label.
    void SetText(const std::string& text, const std::string& font, float pointSize, bool labelOnLeft, float offset);
    void SetTextColor(engine::Color col);

    template <class... H>
    void AddHandleCheckedChanged(H&&... handler) {
        mHandleCheckedChanged.Add(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleCheckedChanged(H&&... handler) {
        mHandleCheckedChanged.Remove(std::forward<H>(handler)...);
    }

    void HandleTouchBegin(ui2d::FUICollider* collider, ui2d::FTouch touch) override;
    void HandleTouchRelease(ui2d::FUICollider* collider, ui2d::FTouch touch) override;
    void HandleTouchCancel(ui2d::FUICollider* collider, ui2d::FTouch touch) override;
    void TweenToNormal() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIToggleButton(std::string_view name = {}) : FUIButton(name) {}

private:
    /// Tweens a sprite's colour and scale, stopping what it was tweening first.
    void TweenSprite(ui2d::FNode* sprite, engine::Color color, float scale);

    engine::Ref<ui2d::FSlicedSprite> mForegroundUnchecked;
    bool mChecked = true;
    CheckedSignal mHandleCheckedChanged;
};

}  // namespace game
