#include "ui2d/FUITooltip.h"

#include <algorithm>

#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUICollider.h"

namespace ui2d {

namespace {
constexpr float cSlicedBorderFromAtlas = -1.0f;
}  // namespace

FUITooltip::FUITooltip(std::string name)
    : FUITooltip(std::move(name), cBackgroundImage, {}, cDefaultBackgroundMargin) {}

FUITooltip::FUITooltip(std::string name, std::string_view background, std::string_view border, engine::Vector2 margin)
    : FNode(std::move(name)), mMargin(margin) {
    // Drawn over what follows it on the stage, and not greyed with a disabled owner; its alpha still follows.
    DeferRedraw = true;
    SetUseConcatenatedColor(false);
    mBackground = engine::Make<FSlicedSprite>(std::string(), background, cSlicedBorderFromAtlas);
    AddChild(mBackground.Get());
    if (!border.empty()) {
        mBorder = engine::Make<FSlicedSprite>(std::string(), border, cSlicedBorderFromAtlas);
        mBackground->AddChild(mBorder.Get());
    }
}

bool FUITooltip::LaysOutAgainstParentPosition() const {
    return dynamic_cast<const FUICollider*>(Parent()) != nullptr;
}

void FUITooltip::ReleaseLines() {
    // The labels of the last layout are disposed, not merely detached: a held button lays out every frame.
    const auto children = mBackground->Children();
    for (const auto& child : children)
        if (child.Get() != mBorder.Get()) FNode::Cleanup(child.Get());
    mBackground->RemoveChildren();
}

void FUITooltip::Show(float textWidth, const std::vector<FUITooltipLine>& textLines) {
    if (FNode* parent = Parent()) DockInside(parent, InnerDock::Center, textWidth, cProvisionalHeight);
    AddChild(mBackground.Get());
    mBackground->DockInside(this, InnerDock::Center, mTooltipSize);
    ReleaseLines();
    if (mBorder) {
        mBackground->AddChild(mBorder.Get());
        mBorder->DockInside(mBackground.Get(), InnerDock::Center, mTooltipSize);
    }

    textWidth = std::max(textWidth, 0.0f);
    float y = mMargin.y;
    for (const FUITooltipLine& line : textLines) {
        auto label = engine::Make<text::FLabel>("TooltipLine", line.FontName(), line.Text(), line.PointSize(), false,
                                                line.UsesMarkup(), false);
        mBackground->AddChild(label.Get());
        label->SetColor(line.TextColor());
        label->SetWrap(line.Wrap());
        label->Justify(GetSideFromHorizSide(line.JustifyX()), Sides::CenterY);
        // First at the text width and a provisional height, so that wrapping is worked out at that width.
        label->DockInside(mBackground.Get(), InnerDock::Top, textWidth, cProvisionalHeight);
        const float height = label->TextHeight();
        label->DockInside(mBackground.Get(), InnerDock::Top, textWidth, height, 0.0f, -y);
        y += height;
    }

    mTooltipSize = {textWidth + 2 * mMargin.x, y + mMargin.y};
    mBackground->DockInside(this, InnerDock::Center, mTooltipSize);
    if (mBorder) mBorder->DockInside(mBackground.Get(), InnerDock::Center, mTooltipSize);
    MarkDirtyRecursive();
}

}  // namespace ui2d
