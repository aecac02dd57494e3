/*
 * Collects the lines of the button's tooltip and decides on each update whether the tooltip hangs
 * on the button. Lines wait in mTooltipTextLines until a press has lasted long enough; the same
 * tooltip node is then attached, laid out and docked, and is detached again once a condition
 * fails.
 */
#include "engine/Time.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUITooltip.h"

namespace ui2d {

void FUIButton::ClearTooltip() {
    mTooltipTextLines.clear();
    mTooltip->Unparent();
}

void FUIButton::AddTooltipTextLine(const std::string& stringId) {
    AddTooltipTextLine(stringId, true, FColorNames::Get(cTooltipColorName), HorizSide::CenterX);
}

void FUIButton::AddTooltipTextLine(const std::string& locString, bool localize, engine::Color color,
                                   HorizSide justifyX) {
    // Localized text is looked up here, when the line is added, and not when the tooltip is shown.
    const std::string shown = localize ? text::FLoc::GetString(locString) : locString;
    mTooltipTextLines.emplace_back(shown, true, true, std::string(cTooltipStyle), cTooltipPointSize, color, justifyX);
}

engine::Vector2 FUIButton::TooltipOffset(OuterDock dock) {
    // Offsets point away from the button, with y growing upwards: were the gap 8, TopLeft would
    // give (-8, 8) and Bottom (0, -8).
    const float g = cTooltipGap;
    switch (dock) {
        case OuterDock::TopLeft: return {-g, g};
        case OuterDock::Top:
        case OuterDock::TopAlignLeft:
        case OuterDock::TopAlignRight: return {0.0f, g};
        case OuterDock::TopRight: return {g, g};
        case OuterDock::Left:
        case OuterDock::LeftAlignTop:
        case OuterDock::LeftAlignBottom: return {-g, 0.0f};
        case OuterDock::Right:
        case OuterDock::RightAlignTop:
        case OuterDock::RightAlignBottom: return {g, 0.0f};
        case OuterDock::BottomLeft: return {-g, -g};
        case OuterDock::Bottom:
        case OuterDock::BottomAlignLeft:
        case OuterDock::BottomAlignRight: return {0.0f, -g};
        case OuterDock::BottomRight: return {g, -g};
    }
    return {0.0f, 0.0f};
}

void FUIButton::HandleTooltipUpdate() {
    if (mPressed)
        mPressDuration += engine::Time::DeltaTime();
    else
        mPressDuration = 0.0f;

    FNode* page = TopHudPage ? TopHudPage() : nullptr;
    const bool show =
        !mTooltipTextLines.empty() && mPressDuration >= cTooltipPressDuration && page && HasParentInHierarchy(page);
    if (!show) {
        mTooltip->Unparent();
        return;
    }
    // The order matters: Show docks the tooltip inside its parent, and it works out the size that
    // DockOutside then reads.
    AddChild(mTooltip.Get());
    mTooltip->Show(TooltipWidth, mTooltipTextLines);
    mTooltip->DockOutside(this, TooltipDock, mTooltip->TooltipSize(), TooltipOffset(TooltipDock));
}

}  // namespace ui2d
