#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Signal.h"
#include "text/FLabel.h"
#include "ui2d/FLayoutTypes.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUICollider.h"

namespace game {

/// A speech bubble over a speaker: a localised line in a white balloon that grows around it, with a tab that
/// points at whoever speaks. A tap on it tells its owner.
class FNodeDialogBubble final : public ui2d::FNode {
public:
    using Action = std::function<void()>;

    static constexpr float cTextSize = 48.0f;
    static constexpr std::string_view cBackground = "TextBubble01.png";
    static constexpr std::string_view cTab = "TextBubbleTab01.png";
    static constexpr std::string_view cFontStyle = "DefaultStyle";
    static constexpr engine::Vector2 cBGSize{570.0f, 160.0f};
    static constexpr engine::Vector2 cTabSize{220.0f, 120.0f};
    static constexpr engine::Vector2 cTextMaxSize{640.0f, 128.0f};
    /// The balloon's margin around the text, across and down.
    static constexpr engine::Vector2 cTextPadding{50.0f, 25.0f};
    static constexpr float cReleaseDistance = 40.0f;

    std::string_view ClassName() const override { return "FNodeDialogBubble"; }

    /// Raised by a tap on the balloon.
    engine::Signal<> HandleTap;
    /// For the owner's use.
    bool Dismissed = false;

    /// The balloon's size, zero without one.
    engine::Vector2 GetBubbleSize();
    void FlipBubble(bool flipX, bool flipY);
    /// Adds a tab outside the balloon; a tab added before stays.
    void SetTabLocation(ui2d::OuterDock type, float xOffset, float yOffset, bool flipX, bool flipY);

    text::FLabel* Text() const { return mText.Get(); }
    ui2d::FSlicedSprite* Background() const { return mBackground.Get(); }
    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    ui2d::FSprite* Tab() const { return mTab.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FNodeDialogBubble(std::string name, std::string locString, Action tapAction);
    void OnMade() override;

private:
    void HandleRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);

    std::string mLocString;
    Action mTapAction;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FSprite> mTab;
    engine::Ref<text::FLabel> mText;
    engine::Vector2 mBubbleSize{0.0f, 0.0f};
};

}  // namespace game
