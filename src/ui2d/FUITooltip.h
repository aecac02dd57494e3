#pragma once

#include <string>
#include <vector>

#include "ui2d/FNode.h"
#include "ui2d/FUITooltipLine.h"

namespace ui2d {

class FSlicedSprite;

/// A small panel of text lines on a sliced background, laid out for a given text width: the note a button shows
/// beside itself while it is held. It keeps its own colour when its owner is greyed.
class FUITooltip final : public FNode {
public:
    static constexpr std::string_view cBackgroundImage = "BlackSquare.png";
    static constexpr engine::Vector2 cDefaultBackgroundMargin{16.0f, 16.0f};
    /// The height lines are first laid out in, before they take the height of their text.
    static constexpr float cProvisionalHeight = 100.0f;

    std::string_view ClassName() const override { return "FUITooltip"; }

    /// Lays the panel out anew for the lines, replacing the labels of the last layout. The tooltip must have a
    /// parent already; the owner places it afterwards.
    void Show(float textWidth, const std::vector<FUITooltipLine>& textLines);
    engine::Vector2 TooltipSize() const { return mTooltipSize; }
    FSlicedSprite* Background() const { return mBackground.Get(); }
    FSlicedSprite* Border() const { return mBorder.Get(); }

    /// Inside a touch collider its edges are measured from the collider's position.
    bool LaysOutAgainstParentPosition() const override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUITooltip(std::string name);
    FUITooltip(std::string name, std::string_view background, std::string_view border, engine::Vector2 margin);

    void ReleaseLines();

    engine::Vector2 mTooltipSize{0.0f};
    engine::Ref<FSlicedSprite> mBackground;
    engine::Ref<FSlicedSprite> mBorder;
    engine::Vector2 mMargin = cDefaultBackgroundMargin;
};

}  // namespace ui2d
