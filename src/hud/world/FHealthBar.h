#pragma once

#include <string>

#include "engine/Math.h"
#include "ui2d/FNode.h"

namespace ui2d {
class FNodeStack;
class FSlicedSprite;
class FSprite;
}  // namespace ui2d

namespace game {

/// The boss's health bar over the world: a riveted frame of randomly chosen middle pieces between two caps, and a
/// fill that grows from the left with the boss's share of health and ends square once full.
class FHealthBar final : public ui2d::FNode {
public:
    /// Changes smaller than this leave the bar as it is.
    static constexpr float cPercentageEpsilon = 0.0001f;
    /// The first middle piece starts this far in, behind the left cap's rounded end.
    static constexpr float cFirstPieceOffset = 36.0f;
    /// The fill runs between the caps: this much narrower than the bar, starting half of it in.
    static constexpr float cFillInset = 32.0f;
    /// The rounded end that follows a partial fill is this share of the bar's height wide.
    static constexpr float cFillCapWidthPerHeight = 0.25f;
    static constexpr float cFlashPeak = 0.8f;

    std::string_view ClassName() const override { return "FHealthBar"; }

    float Percentage() const { return mPercentage; }
    void SetPercentage(float value) { SetPercentage(value, false, false); }
    /// Stores the value within 0..1 and lays the bar out again, unless it is within the epsilon of the stored one
    /// and not forced. The fill never animates, so `skipTween` changes nothing.
    void SetPercentage(float value, bool force, bool skipTween);
    void SetBackgroundColor(engine::Color color);
    /// Brightens the bar and lets it return to no tint over the duration.
    void FlashForeground(float duration);

    /// The frame's middle pieces, left to right.
    ui2d::FNodeStack* Background() const { return mBackground.Get(); }
    ui2d::FSprite* RightFillCap() const { return mRightFillCap.Get(); }
    ui2d::FSprite* LeftFillCap() const { return mLeftFillCap.Get(); }
    ui2d::FSlicedSprite* Foreground() const { return mForeground.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FHealthBar(std::string name);
    void OnMade() override;

private:
    void LayoutBar();
    void AddMissingPieces(float height);
    void AttachFill();
    void DetachFill();

    engine::Ref<ui2d::FNodeStack> mBackground;
    engine::Ref<ui2d::FSprite> mLeftFrameCap;
    engine::Ref<ui2d::FSprite> mRightFrameCap;
    engine::Ref<ui2d::FSprite> mLeftFillCap;
    engine::Ref<ui2d::FSprite> mRightFillCap;
    engine::Ref<ui2d::FSlicedSprite> mForeground;
    float mPercentage = 0.0f;
};

}  // namespace game
