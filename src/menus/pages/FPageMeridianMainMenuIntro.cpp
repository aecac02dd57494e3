// The title's intro: the letter plates fly in, then the bars grow out and the subtitle unrolls, then the buttons
// come; a press cuts it short, and every arrival plays it again from the start.

#include <initializer_list>

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionSpawn.h"
#include "anim/actions/FEntityActionTweenPropertyBy.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "math/FRandom.h"
#include "menus/pages/FPageMeridianMainMenu.h"

namespace game {

namespace {

using anim::FEntityAction;
using engine::Ease;
using engine::Make;
using engine::Ref;

constexpr Ease cIntroEase = Ease::CircOut;

Ref<FEntityAction> Together(Ref<FEntityAction> first, Ref<FEntityAction> second) {
    return Make<anim::FEntityActionSpawn>(std::vector<Ref<FEntityAction>>{std::move(first), std::move(second)});
}

Ref<FEntityAction> TweenTo(float seconds, const char* property, float from, float to) {
    return Make<anim::FEntityActionTweenPropertyToFloat>(seconds, property, from, to, cIntroEase);
}

}  // namespace

void FPageMeridianMainMenu::DoIntroAnim() {
    mIntroFinished = false;
    mGloamStack->SetVisibleRecursive(true);
    mVesperStack->SetVisibleRecursive(true);
    // Hidden until now, the rows have not been laid out yet; the flights start from the plates' places.
    mGloamStack->SafeUpdateConstraints();
    mVesperStack->SafeUpdateConstraints();
    for (const auto& letter : mGloamSprites) FlyLetterIn(*letter);
    for (const auto& letter : mVesperSprites) FlyLetterIn(*letter);
    AddCallAfter(cLetterFlightSeconds, &FPageMeridianMainMenu::DoSecondaryIntroAnim);
}

void FPageMeridianMainMenu::FlyLetterIn(ui2d::FSprite& letter) {
    // Three draws per plate, in this order: along x or y, which way, how far.
    math::FRandom& random = math::FRandom::Generic();
    const bool horizontal = random.RandBool();
    const bool negative = random.RandBool();
    const float distance = random.RangeFloat(cLetterFlightMinDistance, cLetterFlightMaxDistance);
    const float signedDistance = negative ? -distance : distance;
    const engine::Vector2 offset =
        horizontal ? engine::Vector2{signedDistance, 0.0f} : engine::Vector2{0.0f, signedDistance};
    letter.SafeUpdateConstraints();
    letter.SetPosition(letter.Position() + offset);
    using MoveBy = anim::FEntityActionTweenPropertyByFloat;
    letter.AddAction(Together(Make<MoveBy>(cLetterFlightSeconds, "x", -offset.x, cIntroEase),
                              Make<MoveBy>(cLetterFlightSeconds, "y", -offset.y, cIntroEase))
                         .Get());
}

void FPageMeridianMainMenu::DoSecondaryIntroAnim() {
    mSubtitle->SetVisibleRecursive(true);
    // Hidden until now, they are laid out first, so that the tweens start from their places.
    mSubtitle->SafeUpdateConstraints();
    for (ui2d::FSprite* bar : {mLeftBar.Get(), mRightBar.Get(), mTopBar.Get()}) {
        bar->SetVisibleRecursive(true);
        bar->SafeUpdateConstraints();
        bar->SetScaleX(0.0f);
    }
    // The side bars grow outwards from their inner ends, the top bar from its centre.
    GrowBarOutwards(*mLeftBar, mLeftBar->Extents().width * 0.5f);
    mTopBar->AddAction(TweenTo(cBarGrowthSeconds, "ScaleX", 0.0f, 1.0f).Get());
    GrowBarOutwards(*mRightBar, -mRightBar->Extents().width * 0.5f);
    // The subtitle unrolls downwards from its top edge.
    mSubtitle->SetScaleY(0.0f);
    const float y = mSubtitle->y();
    const float halfHeight = mSubtitle->Extents().height * 0.5f;
    mSubtitle->AddAction(
        Together(TweenTo(cBarGrowthSeconds, "ScaleY", 0.0f, 1.0f), TweenTo(cBarGrowthSeconds, "y", y + halfHeight, y))
            .Get());
    AddCallAfter(cBarGrowthSeconds, &FPageMeridianMainMenu::FinalizeIntroAnim);
}

void FPageMeridianMainMenu::GrowBarOutwards(ui2d::FSprite& bar, float fromOffset) {
    const float x = bar.x();
    bar.AddAction(
        Together(TweenTo(cBarGrowthSeconds, "ScaleX", 0.0f, 1.0f), TweenTo(cBarGrowthSeconds, "x", x + fromOffset, x))
            .Get());
}

void FPageMeridianMainMenu::AddCallAfter(float seconds, void (FPageMeridianMainMenu::*method)()) {
    // The wait ignores the shared pause of waits, and a removed sequence never makes its call.
    auto call = Make<anim::FEntityActionCallMethod>(
        [page = engine::Weak<FPageMeridianMainMenu>(this), method] {
            if (FPageMeridianMainMenu* self = page.Get()) (self->*method)();
        },
        false);
    AddAction(Make<anim::FEntityActionSequence>(
                  std::vector<Ref<FEntityAction>>{Make<anim::FEntityActionDelay>(seconds, false), std::move(call)})
                  .Get());
}

void FPageMeridianMainMenu::FinalizeIntroAnim() {
    mIntroFinished = true;
    RemoveAllActions();
    for (const auto& letter : mGloamSprites) {
        letter->RemoveAllActions();
        letter->ClearUserPosition();
    }
    for (const auto& letter : mVesperSprites) {
        letter->RemoveAllActions();
        letter->ClearUserPosition();
    }
    for (ui2d::FNode* node : {static_cast<ui2d::FNode*>(mSubtitle.Get()), static_cast<ui2d::FNode*>(mTopBar.Get()),
                              static_cast<ui2d::FNode*>(mLeftBar.Get()), static_cast<ui2d::FNode*>(mRightBar.Get())})
        node->RemoveAllActions();
    mSubtitle->ClearUserPosition();
    mLeftBar->ClearUserPosition();
    mRightBar->ClearUserPosition();
    mSubtitle->SetScaleY(1.0f);
    for (ui2d::FSprite* bar : {mLeftBar.Get(), mRightBar.Get(), mTopBar.Get()}) bar->SetScaleX(1.0f);
    ShowUntilIntro(true);
    mBGCollider->Unparent();
    LayoutPage();
    MarkDirtyRecursive();
}

}  // namespace game
