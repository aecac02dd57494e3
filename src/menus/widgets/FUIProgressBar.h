#pragma once

#include <string>
#include <vector>

#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

/// A colour threshold of a progress bar's fill: the fill takes the colour of the first threshold at or above the
/// fraction shown.
struct FUIProgressBarPoint {
    FUIProgressBarPoint(float percentage, engine::Color color) : Percentage(percentage), Color(color) {}

    /// A fraction, 0 to 1.
    float Percentage;
    engine::Color Color;
};

/// A horizontal bar that fills from the left to show a fraction, drawn from three nine-slice sprites: background,
/// midground and foreground fill, whose colours may change at thresholds of the fraction.
class FUIProgressBar : public ui2d::FNode {
public:
    std::string_view ClassName() const override { return "FUIProgressBar"; }

    float Percentage() const { return mPercentage; }
    void SetPercentage(float v) { SetPercentage(v, false, false); }
    /// Shows at the next layout; a change below FMath::Epsilon counts only when forced. There is no animation, so
    /// `skipTween` changes nothing.
    void SetPercentage(float v, bool force, bool skipTween);
    engine::Color DefaultMidgroundColor() const { return mDefaultMidgroundColor; }
    void SetDefaultMidgroundColor(engine::Color color) { mDefaultMidgroundColor = color; }
    engine::Color DefaultForegroundColor() const { return mDefaultForegroundColor; }
    void SetDefaultForegroundColor(engine::Color color) { mDefaultForegroundColor = color; }
    void SetInternalMargin(float v) { mInternalMargin = v; }

    /// Kept in ascending order; a point equal to earlier ones goes after them.
    void AddForegroundPoint(float percentage, engine::Color color);
    engine::Color GetForegroundColor(float percentage) const;
    engine::Color GetMidgroundColor(float percentage) const;
    void SetBackgroundColor(engine::Color color);
    /// Recolours the fill and all its thresholds, unless the fill has that colour already.
    void SetForegroundColor(engine::Color color);
    /// A pulse of the fill to white and then to red, each half of the duration.
    void FlashForeground(engine::Color color, float duration);

    ui2d::FSlicedSprite* Background() const { return mBackground.Get(); }
    ui2d::FSlicedSprite* Midground() const { return mMidground.Get(); }
    ui2d::FSlicedSprite* Foreground() const { return mForeground.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIProgressBar(std::string name, std::string background, std::string midground, std::string foreground);
    void OnMade() override;

private:
    static engine::Color ColorAt(const std::vector<FUIProgressBarPoint>& points, float percentage,
                                 engine::Color fallback);
    void ShowFill(bool show);

    std::string mBackgroundArt, mMidgroundArt, mForegroundArt;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mMidground;
    engine::Ref<ui2d::FSlicedSprite> mForeground;
    float mPercentage = 0.0f;
    std::vector<FUIProgressBarPoint> mMidgroundPoints;
    std::vector<FUIProgressBarPoint> mForegroundPoints;
    engine::Color mDefaultMidgroundColor = engine::Color::White();
    engine::Color mDefaultForegroundColor = engine::Color::White();
    float mInternalMargin = 0.0f;
};

}  // namespace game
