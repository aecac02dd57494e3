#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUITooltipLine.h"
#include "ui2d/Resubscribe.h"

namespace engine {
class Tween;
}
namespace text {
class FLabel;
}

namespace ui2d {

class FSlicedSprite;
class FSprite;
class FUICollider;
class FUITooltip;

/// The push button of every page, dialog and menu: a sized node of up to five optional parts (a sliced background
/// and foreground, a label, a focus frame, a spinner or highlight) over a touch collider that covers it. A touch
/// shrinks it and tints its parts toward their pressed colours; lifting the finger within the release distance
/// restores it and releases, lifting it further away cancels. A disabled button is greyed and answers touches only
/// through its disabled handlers. With keyboard focus it turns typed control characters into enter, escape, tab
/// and backquote.
class FUIButton : public FDimNode {
public:
    using TouchSignal = engine::Signal<FUIButton*, FTouch>;
    using KeySignal = engine::Signal<FNode*, std::string>;
    /// The flag is true for Tab and false for Shift+Tab.
    using TabSignal = engine::Signal<FNode*, std::string, bool>;
    /// Asks the HUD for its top page.
    using GetTopHudPageDelegate = std::function<FNode*()>;

    static constexpr float cDefaultReleaseActivationDistance = 40.0f;
    static constexpr float cTooltipPressDuration = 0.5f;
    static constexpr float cDefaultTooltipWidth = 400.0f;
    static constexpr float cDefaultTweenTime = 0.05f;
    static constexpr float cDefaultScalePressed = 0.95f;
    /// The node name of a button made with that name: the name behind "Button"; empty stays empty.
    static std::string ButtonName(std::string_view name);
    static constexpr float cFlashLegSeconds = 0.2f;
    static constexpr float cNewlyActiveTintSeconds = 0.1f;
    static constexpr float cNewlyActiveScaleSeconds = 0.15f;
    static constexpr float cNewlyActiveScale = 1.1f;
    static constexpr int cNewlyActiveLoops = 2;
    static constexpr float cSpinnerTurnSeconds = 1.5f;
    static constexpr float cFullTurnDegrees = 360.0f;
    static constexpr float cHighlightSortZ = 1000.0f;
    static constexpr float cTooltipGap = 20.0f;
    static inline const engine::Color cDisabledTint{0.5f, 0.5f, 0.5f, 1.0f};
    static inline const engine::Color cSpinnerTint{0.0f, 1.0f, 1.0f, 1.0f};
    static inline const engine::Color HintTint{0.5f, 0.7f, 0.5f, 0.0f};
    static inline const engine::Color NewlyActiveTint{0.7f, 0.9f, 0.7f, 0.0f};
    static constexpr std::string_view cSpinnerElement = "Spinner.png";
    static constexpr std::string_view cHighlightTemplate = "Prefabs/FX/UIPilotTeach";
    static constexpr std::string_view cTooltipStyle = "DefaultStyle";
    static constexpr float cTooltipPointSize = 36.0f;
    static constexpr std::string_view cTooltipColorName = "UITitle";

    /// The HUD installs it when it starts; tooltips show only on buttons under its top page.
    static inline GetTopHudPageDelegate TopHudPage;

    std::string_view ClassName() const override { return "FUIButton"; }

    // Parts.
    /// An empty name detaches the background, which the next name brings back at the bottom.
    void SetBackground(std::string_view elementName);
    void SetForeground(std::string_view elementName);
    void SetFocusSprite(std::string_view elementName, engine::Vector2 size);
    void SetFocusSpriteExtent(engine::Vector2 size, engine::Vector2 offset);
    /// Makes the label on first use (that style, size and inset, shrinking to fit, with markup); later calls
    /// change only its colour and text.
    void SetText(const std::string& text, const std::string& fontStyleName, float pointSize, float border);
    /// Only the text of an existing label.
    void SetText(const std::string& text);
    void JustifyText(Sides jx, Sides jy);
    void SetTextExtents(engine::Vector2 size, engine::Vector2 offset);
    void SetTextWrap(bool v);
    void SetTextShrinkToFitContainer(bool v);
    text::FLabel* Label() const { return mLabel.Get(); }
    /// Empty without a label.
    std::string Text() const;
    FSlicedSprite* Background() const { return mBackground.Get(); }
    FSlicedSprite* Foreground() const { return mForeground.Get(); }
    FSlicedSprite* FocusSprite() const { return mFocusSprite.Get(); }
    FSprite* Spinner() const { return mSpinner.Get(); }
    FNode* HighlightFX() const { return mHighlightFX.Get(); }
    /// Sets both the normal and the pressed tint.
    void SetBackgroundColor(engine::Color backgroundColor);
    void SetForegroundColor(engine::Color foregroundColor);
    engine::Vector2 ColliderScale() const { return mColliderScale; }
    /// Above 1 the touch area is larger than the visible button.
    void SetColliderScale(engine::Vector2 scale);
    FUICollider* Collider() const { return mCollider.Get(); }
    bool Enabled() const { return mEnabled; }
    bool Pressed() const { return mPressed; }

    engine::Color BackgroundColorNormal = engine::Color::White();
    engine::Color BackgroundColorPressed = engine::Color::White();
    engine::Color ForegroundColorNormal = engine::Color::White();
    engine::Color ForegroundColorPressed = engine::Color::White();
    float ScaleNormal = 1.0f;
    float ScalePressed = cDefaultScalePressed;
    float TweenTime = cDefaultTweenTime;
    /// For the owner's use.
    int Data = -1;
    std::string FocusBackgroundSprite;
    std::string NonFocusBackgroundSprite;

    // Handlers: an owner and its member function, or an owner, a key and a function. Each is subscribed once;
    // subscribing it again moves it to the end of the calling order.
    template <class... H>
    void AddHandleTap(H&&... handler) {
        Resubscribe(mHandleTap, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleMove(H&&... handler) {
        Resubscribe(mHandleMove, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleDisabled(H&&... handler) {
        Resubscribe(mHandleDisabled, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleRelease(H&&... handler) {
        Resubscribe(mHandleRelease, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleCancel(H&&... handler) {
        Resubscribe(mHandleCancel, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleEnter(H&&... handler) {
        Resubscribe(mHandleEnter, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleEscape(H&&... handler) {
        Resubscribe(mHandleEscape, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleTab(H&&... handler) {
        Resubscribe(mHandleTab, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddHandleBackquote(H&&... handler) {
        Resubscribe(mHandleBackquote, std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleTap(H&&... handler) {
        mHandleTap.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleMove(H&&... handler) {
        mHandleMove.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleDisabled(H&&... handler) {
        mHandleDisabled.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleRelease(H&&... handler) {
        mHandleRelease.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleCancel(H&&... handler) {
        mHandleCancel.Remove(std::forward<H>(handler)...);
    }
    void ClearHandleRelease() { mHandleRelease.Clear(); }

    /// Set or clear the pressed mark and call the tap, release, cancel or disabled handlers; derived buttons that
    /// draw their own press call these.
    void CheckHandleTap(const FTouch& touch);
    void CheckHandleRelease(const FTouch& touch);
    void CheckHandleCancel(const FTouch& touch);
    void CheckHandleDisabled(const FTouch& touch);

    // States. Without `force` nothing happens when the state is already the one asked for.
    virtual void Enable(bool v, bool force);
    virtual void Disable(bool changeColor, bool force);
    /// The release look, without any handler.
    virtual void TweenToNormal();
    void ReturnToNormal() { TweenToNormal(); }

    // Attention.
    /// An endless pulse of the additive tint.
    void Flash() { Flash(HintTint); }
    void Flash(engine::Color additiveColor);
    void ClearFlash();
    void FlashNewlyActive(bool useColor, bool useScale);
    void TurnOnSpinner();
    void TurnOffSpinner();
    void TurnOnHighlight();
    void TurnOffHighlight();

    // Tooltip: shown beside the button after it has been held for a while, when it has lines.
    void ClearTooltip();
    void AddCustomTooltipTextLine(const FUITooltipLine& line) { mTooltipTextLines.push_back(line); }
    /// The localised text of the string id, centred, in the title colour.
    void AddTooltipTextLine(const std::string& stringId);
    void AddTooltipTextLine(const std::string& locString, bool localize, engine::Color color, HorizSide justifyX);
    FUITooltip* Tooltip() const { return mTooltip.Get(); }
    const std::vector<FUITooltipLine>& TooltipTextLines() const { return mTooltipTextLines; }
    OuterDock TooltipDock = OuterDock::Top;
    float TooltipWidth = cDefaultTooltipWidth;

    /// Whether the collider lies under the mouse.
    bool IsMouseOver();
    /// Clears the pressed mark, so that the tooltip's timer starts again.
    void CancelPressForTooltip() { mPressed = false; }
    /// The tooltip's place around the button for a dock position.
    static engine::Vector2 TooltipOffset(OuterDock dock);

    bool CanGainFocus() const override { return mEnabled; }
    void HandleGainFocus() override;
    void HandleLoseFocus() override;
    void HandleKeyInput(std::u16string input) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void SelfResizeExtents() override;
    /// The button's own extents and the label's, both worked out.
    bool CalculateExtents() override;

    // The collider's signals.
    virtual void HandleTouchBegin(FUICollider* collider, FTouch touch);
    virtual void HandleTouchMove(FUICollider* collider, FTouch touch);
    virtual void HandleTouchRelease(FUICollider* collider, FTouch touch);
    virtual void HandleTouchCancel(FUICollider* collider, FTouch touch);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIButton(std::string_view name = {});
    void OnMade() override;

    /// Kills the node's running tweens and tweens its colour.
    void TweenColor(FNode* node, engine::Color color);
    void TweenScale(float scale);

    engine::Ref<FSlicedSprite> mBackground;
    engine::Ref<FSlicedSprite> mForeground;
    engine::Ref<text::FLabel> mLabel;
    engine::Ref<FUICollider> mCollider;
    bool mEnabled = true;

private:
    void HandleTooltipUpdate();

    TouchSignal mHandleTap;
    TouchSignal mHandleMove;
    TouchSignal mHandleDisabled;
    TouchSignal mHandleRelease;
    TouchSignal mHandleCancel;
    KeySignal mHandleEnter;
    KeySignal mHandleEscape;
    KeySignal mHandleBackquote;
    TabSignal mHandleTab;
    engine::Ref<FSlicedSprite> mFocusSprite;
    engine::Ref<FNode> mHighlightFX;
    engine::Ref<FSprite> mSpinner;
    engine::Ref<FUITooltip> mTooltip;
    std::vector<FUITooltipLine> mTooltipTextLines;
    engine::Weak<engine::Tween> mFlashTween;
    bool mFlashing = false;
    bool mPressed = false;
    float mPressDuration = 0.0f;
    engine::Vector2 mColliderScale{1.0f, 1.0f};
};

}  // namespace ui2d
