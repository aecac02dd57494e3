// The page's timed effects: its colour tween, the letterbox bars and the floating texts.

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionSpawn.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "hud/FPageActions.h"
#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSprite.h"

namespace game {

namespace {

using anim::FEntityAction;
using engine::Ease;
using engine::Make;
using engine::Ref;
using FloatTo = anim::FEntityActionTweenPropertyToFloat;
using page_actions::Call;
using page_actions::Sequence;
using page_actions::Together;
using page_actions::UnparentLater;
using VectorTo = anim::FEntityActionTweenPropertyToVector2;

// Where a letterbox bar rests and where it hides, from half the page's height.
constexpr float cTopBarHiddenAbove = 80.0f;
// With a page 1080 high, half is 540: the top bar hides at y = 620 and rests at y = 470.
constexpr float cTopBarRestBelow = 70.0f;
// Half of cLetterboxHeight, used for both positions of the bottom bar: on the same page it rests
// at y = -465 and hides at y = -615.
constexpr float cBottomBarHalf = 75.0f;

constexpr float cFlyoffWidth = 160.0f;
constexpr float cFlyoffHeight = 48.0f;
constexpr float cFlyoffIconSize = 48.0f;
constexpr float cFlyoffLabelOffsetX = 24.0f;
constexpr engine::Vector2 cFlyoff2Start{200.0f, 0.0f};
constexpr engine::Vector2 cFlyoff2Drop{0.0f, -20.0f};
constexpr float cFlyoff2StartSkew = 40.0f;

}  // namespace

// Does not touch the darkened flag, so a page tweened to grey this way still reports Darkened() as
// false, and UnDarken will not restore it.
void FUIPage::TweenColor(engine::Color color, float duration) {
    KillTweens(false);
    AddAction(Make<anim::FEntityActionTweenPropertyToColor>(duration, "Color", color, Ease::Linear).Get());
}

// Shows the bars at once, at whatever position layout or the last animation left them. The parent
// is set first because MoveToBottom orders a bar among its siblings.
void FUIPage::AddLetterboxBars() {
    for (ui2d::FNode* bar : {mLetterboxTopBar.Get(), mLetterboxBottomBar.Get()}) {
        bar->SetParent(this);
        bar->MoveToBottom();
    }
}

// The page keeps its own references to the bars, so they survive this and can be shown again.
void FUIPage::RemoveLetterboxBars() {
    mLetterboxTopBar->Unparent();
    mLetterboxBottomBar->Unparent();
}

// A negative animTime selects cLetterboxAnimTime, while zero is passed on as it is. Positions come
// from the page's current extents, so lay the page out first. moveToBottom matters only on the way
// in.
void FUIPage::AnimateLetterboxBars(bool animIn, bool moveToBottom, float animTime) {
    if (animTime < 0.0f) animTime = cLetterboxAnimTime;
    const float h = Extents().height / 2.0f;
    const float topHidden = h + cTopBarHiddenAbove;
    const float topRest = h - cTopBarRestBelow;
    const float bottomHidden = -cBottomBarHalf - h;
    const float bottomRest = cBottomBarHalf - h;
    ui2d::FNode& top = *mLetterboxTopBar;
    ui2d::FNode& bottom = *mLetterboxBottomBar;
    if (animIn) {
        // The top bar stands for the pair: when it is already on the stage nothing restarts, and
        // this call does not lead to LetterboxBarsTransitionedIn.
        if (top.OnStage()) return;
        for (ui2d::FNode* bar : {&top, &bottom}) {
            bar->SetParent(this);
            if (moveToBottom) bar->MoveToBottom();
        }
        top.SetY(topHidden);
        top.StopAllActions(false);
        top.AddAction(Make<FloatTo>(animTime, "y", topHidden, topRest, Ease::QuadOut).Get());
        bottom.SetY(bottomHidden);
        bottom.StopAllActions(false);
        // Only the bottom bar's sequence carries the callback, so the page is told once for the
        // pair.
        bottom.AddAction(Sequence({Make<FloatTo>(animTime, "y", bottomHidden, bottomRest, Ease::QuadOut),
                                   Call([page = engine::Weak<FUIPage>(this)] {
                                       if (FUIPage* self = page.Get()) self->LetterboxBarsTransitionedIn();
                                   })})
                             .Get());
        return;
    }
    top.StopAllActions(false);
    bottom.StopAllActions(false);
    // With nothing on the stage to slide, the bars go straight to their hidden positions and are
    // detached without an animation.
    if (!top.OnStage()) {
        top.SetY(topHidden);
        bottom.SetY(bottomHidden);
        RemoveLetterboxBars();
        return;
    }
    top.SetY(topRest);
    // The end of the top bar's slide removes both bars, so the bottom bar's slide must not last
    // longer or it would be cut off.
    top.AddAction(Sequence({Make<FloatTo>(animTime, "y", topRest, topHidden, Ease::QuadIn),
                            Call([page = engine::Weak<FUIPage>(this)] {
                                if (FUIPage* self = page.Get()) self->RemoveLetterboxBars();
                            })})
                      .Get());
    bottom.SetY(bottomRest);
    bottom.AddAction(Make<FloatTo>(animTime, "y", bottomRest, bottomHidden, Ease::QuadIn).Get());
}

// Shows a text that pops up to half size, flies to endPosition while growing to full size, settles
// at endScale, fades and detaches itself. The steps take 0.05, 0.3, 0.5 and 0.2 seconds, so with a
// delay of 0.5 the label is gone after about 1.55 seconds.
void FUIPage::FlyoffString(const std::string& font, int fontSize, const std::string& text, engine::Color color,
                           engine::Vector2 startPosition, engine::Vector2 endPosition, float endScale, float delay) {
    constexpr float cPopSeconds = 0.05f, cFlySeconds = 0.3f, cSettleSeconds = 0.5f, cFadeSeconds = 0.2f;
    constexpr float cPopScale = 0.5f;
    auto label = Make<text::FLabel>(font, text, static_cast<float>(fontSize), true, true, false);
    label->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    label->SetParent(this);
    label->DockInside(this, ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight);
    label->SetColor(color);
    // Docking places the label at the page's centre, so the start position has to be set after it.
    label->SetPosition(startPosition);
    // Zero scale keeps the label invisible while the delay runs.
    label->SetScale(0.0f);
    label->AddAction(
        Sequence({Make<anim::FEntityActionDelay>(delay, false),
                  Make<FloatTo>(cPopSeconds, "Scale", cPopScale, Ease::SineInOut),
                  Together({Make<VectorTo>(cFlySeconds, "Position", startPosition, endPosition, Ease::SineInOut),
                            Make<FloatTo>(cFlySeconds, "Scale", 1.0f, Ease::SineInOut)}),
                  Make<FloatTo>(cSettleSeconds, "Scale", endScale, Ease::SineInOut),
                  Make<FloatTo>(cFadeSeconds, "Alpha", 0.0f, Ease::SineInOut), UnparentLater(*label)})
            .Get());
}

// The actions run on a holder node, so the label and its optional icon slide, skew and fade as
// one. It takes 0.5 seconds to arrive, holds for 0.6 and leaves in 0.3.
void FUIPage::FlyoffString2(const std::string& font, int fontSize, const std::string& text, engine::Color color,
                            engine::Vector2 position, std::string_view icon, engine::Color iconColor) {
    constexpr float cShowSeconds = 0.1f, cArriveSeconds = 0.5f, cHoldSeconds = 0.6f, cLeaveSeconds = 0.3f;
    auto holder = Make<ui2d::FNode>(Name + ".Flyoff");
    holder->SetParent(this);
    holder->DockInside(this, ui2d::InnerDock::Center, 1.0f, 1.0f);
    auto label = Make<text::FLabel>(font, text, static_cast<float>(fontSize), true, true, false);
    label->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    label->SetColor(color);
    label->SetParent(holder.Get());
    // The shift is half the icon's width and centres the pair: the label spans x = -56 to 104 and
    // the 48 wide icon to its left spans -104 to -56. It applies without an icon too.
    label->DockInside(holder.Get(), ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight, cFlyoffLabelOffsetX, 0.0f);
    if (!icon.empty()) {
        auto sprite = Make<ui2d::FSprite>(std::string(icon), icon);
        sprite->SetColor(iconColor);
        sprite->SetParent(holder.Get());
        // Placed against the label's left edge, so the label must be docked before this.
        sprite->DockOutside(label.Get(), ui2d::OuterDock::Left, cFlyoffIconSize, cFlyoffIconSize);
    }
    // For a target of (0, 100) the holder starts at (200, 100), comes to rest at the target and
    // drops to (0, 80) as it fades.
    holder->SetPosition(position + cFlyoff2Start);
    holder->SetAlpha(0.0f);
    holder->SetSkewX(cFlyoff2StartSkew);
    // The arriving tweens are given only their end values, so the position, alpha and skew set
    // above are what they start from.
    holder->AddAction(
        Sequence({Together({Make<FloatTo>(cShowSeconds, "Alpha", 1.0f, Ease::Linear),
                            Make<VectorTo>(cArriveSeconds, "Position", position, Ease::BackOut),
                            Make<FloatTo>(cArriveSeconds, "SkewX", 0.0f, Ease::BackOut)}),
                  Make<anim::FEntityActionDelay>(cHoldSeconds, false),
                  Together({Make<FloatTo>(cLeaveSeconds, "Alpha", 0.0f, Ease::Linear),
                            Make<VectorTo>(cLeaveSeconds, "Position", position + cFlyoff2Drop, Ease::QuadIn)}),
                  UnparentLater(*holder)})
            .Get());
}

}  // namespace game
