/*
 * Shows a fraction as two stretched fill sprites, midground and foreground, over a background.
 * OnMade creates the sprites, and the colour setters use them without a null test, so they may run
 * only after it. SetPercentage stores the value, recolours the fills and marks the node dirty;
 * their width changes later, when SelfResizeExtents runs in the layout. The fills are children of
 * the bar only while the fraction is above zero.
 */
#include "menus/widgets/FUIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "core/FAssert.h"
#include "core/FCoreUtil.h"
#include "math/FMath.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

namespace {
constexpr float cBordersFromAtlas = -1.0f;
// The fill is inset by one margin on the left, but its width loses four: at a full bar it ends three margins
// before the right edge, as the art was drawn for.
constexpr float cMarginsOffWidth = 4.0f;
constexpr float cMarginsOffHeight = 2.0f;
}  // namespace

FUIProgressBar::FUIProgressBar(std::string name, std::string background, std::string midground, std::string foreground)
    : FNode(std::move(name)),
      mBackgroundArt(std::move(background)),
      mMidgroundArt(std::move(midground)),
      mForegroundArt(std::move(foreground)) {
    core::FAssert::That(core::FCoreUtil::Valid(mBackgroundArt),
                        "FUIProgressBar constructed with invalid background art!");
    core::FAssert::That(core::FCoreUtil::Valid(mMidgroundArt),
                        "FUIProgressBar constructed with invalid midground art!");
    core::FAssert::That(core::FCoreUtil::Valid(mForegroundArt),
                        "FUIProgressBar constructed with invalid foreground art!");
}

// Only the background is parented here. The two fills stay detached until a layout finds a
// fraction above zero and ShowFill adds them.
void FUIProgressBar::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), mBackgroundArt, cBordersFromAtlas);
    AddChild(mBackground.Get());
    mBackground->ExpandToFill(this);
    mMidground = engine::Make<ui2d::FSlicedSprite>(std::string(), mMidgroundArt, cBordersFromAtlas);
    mMidground->SetColor(mDefaultMidgroundColor);
    mForeground = engine::Make<ui2d::FSlicedSprite>(std::string(), mForegroundArt, cBordersFromAtlas);
    mForeground->SetColor(mDefaultForegroundColor);
}

void FUIProgressBar::SetPercentage(float v, bool force, bool /*skipTween*/) {
    // At an unchanged value this returns before the colours are looked up, so new thresholds or
    // default colours need `force` to show. The stored value is the clamped one: on a full bar,
    // asking for 1.5 differs from 1 by 0.5 and passes each time.
    if (!force && std::abs(v - mPercentage) < math::FMath::Epsilon) return;
    mPercentage = std::clamp(v, 0.0f, 1.0f);
    // The colours follow the value asked for, before it was held within the bar.
    mForeground->SetColor(GetForegroundColor(v));
    // Because `v` is not clamped here, 1.2 fills the bar like 1.0 but lies above a last threshold
    // of 1.0, and so takes the default colour.
    mMidground->SetColor(GetMidgroundColor(v));
    MarkDirtyRecursive();
}

void FUIProgressBar::AddForegroundPoint(float percentage, engine::Color color) {
    // Looks for the first point strictly above the new one and inserts before it. With points at
    // 0.3 and 0.7, another 0.3 lands between them; ColorAt stops at the first match, so the older
    // 0.3 keeps deciding the colour.
    const auto after = std::find_if(mForegroundPoints.begin(), mForegroundPoints.end(),
                                    [percentage](const FUIProgressBarPoint& p) { return p.Percentage > percentage; });
    mForegroundPoints.insert(after, FUIProgressBarPoint(percentage, color));
}

// Relies on ascending order, since the first match wins. With points at 0.3 and 0.7, a fraction of
// 0.3 takes the first colour, 0.31 the second, and 0.8 the fallback.
engine::Color FUIProgressBar::ColorAt(const std::vector<FUIProgressBarPoint>& points, float percentage,
                                      engine::Color fallback) {
    for (const FUIProgressBarPoint& point : points)
        if (point.Percentage >= percentage) return point.Color;
    return fallback;
}

engine::Color FUIProgressBar::GetForegroundColor(float percentage) const {
    return ColorAt(mForegroundPoints, percentage, mDefaultForegroundColor);
}

engine::Color FUIProgressBar::GetMidgroundColor(float percentage) const {
    return ColorAt(mMidgroundPoints, percentage, mDefaultMidgroundColor);
}

void FUIProgressBar::SetBackgroundColor(engine::Color color) {
    mBackground->SetColor(color);
}

void FUIProgressBar::SetForegroundColor(engine::Color color) {
    if (mForeground->Color() == color) return;
    // The thresholds are rewritten too, or the next SetPercentage would bring an old colour back.
    // The default colour is left alone and still applies above the last threshold.
    for (FUIProgressBarPoint& point : mForegroundPoints) point.Color = color;
    mForeground->SetColor(color);
}

void FUIProgressBar::FlashForeground(engine::Color /*color*/, float duration) {
    using Tween = anim::FEntityActionTweenPropertyToColor;
    const float leg = duration / 2;
    std::vector<engine::Ref<anim::FEntityAction>> legs;
    legs.emplace_back(engine::Make<Tween>(leg, "Color", engine::Color::White(), engine::Ease::Linear));
    legs.emplace_back(engine::Make<Tween>(leg, "Color", engine::Color(1.0f, 0.0f, 0.0f), engine::Ease::Linear));
    mForeground->AddAction(engine::Make<anim::FEntityActionSequence>(std::move(legs)).Get());
}

// Safe to repeat at every layout: a fill that already has this bar as its parent is not added
// again. The members keep hold of both sprites while they are detached.
void FUIProgressBar::ShowFill(bool show) {
    for (ui2d::FSlicedSprite* fill : {mMidground.Get(), mForeground.Get()}) {
        if (!show)
            fill->Unparent();
        else if (fill->Parent() != this)
            AddChild(fill);
    }
}

void FUIProgressBar::SelfResizeExtents() {
    FNode::SelfResizeExtents();
    if (mPercentage <= 0.0f) {
        ShowFill(false);
        return;
    }
    ShowFill(true);
    const engine::Rect extents = CachedExtents();
    const float m = mInternalMargin;
    // With a bar 200 by 30 and a margin of 5, a half-full fill is 100 - 20 = 80 wide and 20 high;
    // a full one is 180 wide and runs from 5 to 185. At 0.05 the width would be 10 - 20 = -10,
    // which is held at 0.
    for (ui2d::FSlicedSprite* fill : {mMidground.Get(), mForeground.Get()})
        fill->DockInside(this, ui2d::InnerDock::Left,
                         std::max(0.0f, extents.width * mPercentage - cMarginsOffWidth * m),
                         extents.height - cMarginsOffHeight * m, m, 0.0f);
}

}  // namespace game
