// What the world and its units show over the game: the boss's bar, the area's name, the black fade over the world
// and the hearts' warnings.

#include <limits>

#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "anim/audio/FLoopingSoundHelper.h"
#include "app/FGameUtil.h"
#include "data/FProtoRoom.h"
#include "hud/FHUD.h"
#include "hud/FPageActions.h"
#include "hud/world/FHealthBar.h"
#include "hud/world/FPageMeridianWorld.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

using engine::Ease;
using engine::Make;
using FloatTo = anim::FEntityActionTweenPropertyToFloat;
using page_actions::Call;
using page_actions::Sequence;
using page_actions::UnparentLater;
using page_actions::Wait;

constexpr float cBossSlideRise = 100.0f;
constexpr float cBossSlideSeconds = 0.5f;
constexpr float cBossFlashSeconds = 0.2f;
constexpr float cBannerFadeSeconds = 0.5f;
constexpr float cBannerHoldSeconds = 3.0f;
constexpr float cLowHealthBlinkSeconds = 0.2f;
constexpr float cBouncePunch = 0.25f;
constexpr float cBounceSeconds = 1.0f;
constexpr int cBouncePunches = 1;
constexpr std::string_view cLowHealthLoop = "LowHealthLoop";

bool Positive(float value) {
    return value > std::numeric_limits<float>::denorm_min();
}

/// The node comes in from above: raised, then eased back to where it was laid out.
void SlideDown(ui2d::FNode& node) {
    const float y = node.y();
    node.SetY(y + cBossSlideRise);
    node.AddAction(Make<FloatTo>(cBossSlideSeconds, "y", y, Ease::QuadOut).Get());
}

}  // namespace

// ---- Boss ----

void FPageMeridianWorld::ShowBossHealth(bool show) {
    const bool shown = mBossHealthBar->HasParent();
    if (show == shown) return;
    if (!show) {
        mBossHealthBar->Unparent();
        mBossName->Unparent();
        return;
    }
    mBossHealthBar->RemoveAllActions();
    mBossName->RemoveAllActions();
    mBossHealthBar->SetParent(mUIContainer.Get());
    mBossName->SetParent(mUIContainer.Get());
    // Drawn first, under everything else of the page.
    mBossName->MoveToBottom();
    mBossHealthBar->MoveToBottom();
    mBossHealthBar->SetVisibleRecursive(false);
    mBossName->SetVisibleRecursive(false);
    // Shown from the next frame, once the layout has placed both.
    FGameUtil::ExecuteNextFrame([bar = engine::Weak<FHealthBar>(mBossHealthBar.Get()),
                                 name = engine::Weak<text::FLabelDropshadow>(mBossName.Get())] {
        if (FHealthBar* b = bar.Get()) b->SetVisibleRecursive(true);
        if (text::FLabelDropshadow* n = name.Get()) n->SetVisibleRecursive(true);
    });
    SlideDown(*mBossHealthBar);
    SlideDown(*mBossName);
}

void FPageMeridianWorld::SetBossHealth(int current, int max) {
    mBossHealthBar->SetPercentage(max != 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
}

void FPageMeridianWorld::FlashBossHealth() {
    // A hit during the slide-in stops it where it is.
    mBossHealthBar->RemoveAllActions();
    mBossHealthBar->FlashForeground(cBossFlashSeconds);
}

void FPageMeridianWorld::SetBossName(const std::string& name) {
    mBossName->SetText(name);
}

// ---- Area banner ----

void FPageMeridianWorld::RoomChanged() {
    const FWorld* world = FWorld::Current();
    const FRoom* room = world ? world->CurrentRoom() : nullptr;
    std::string area;
    if (room && room->ProtoRoom().AreaName()) area = *room->ProtoRoom().AreaName();
    if (!area.empty()) area = text::FLoc::GetString(area, true);
    if (area == mAreaNameLabel->Text()) return;
    mAreaNameLabel->SetParent(mUIContainer.Get());
    mAreaNameLabel->MoveToBottom();
    mAreaNameLabel->SetText(area);
    mAreaNameLabel->RemoveAllActions();
    mAreaNameLabel->AddAction(
        Sequence({Make<FloatTo>(cBannerFadeSeconds, "Alpha", 0.0f, 1.0f, Ease::Linear), Wait(cBannerHoldSeconds),
                  Make<FloatTo>(cBannerFadeSeconds, "Alpha", 1.0f, 0.0f, Ease::Linear), UnparentLater(*mAreaNameLabel)})
            .Get());
}

// ---- Dimmer ----

void FPageMeridianWorld::DimWorld(float alpha, float duration) {
    mWorldDimmer->RemoveAllActions();
    const bool instant = !Positive(duration);
    if (Positive(alpha)) {
        if (!mWorldDimmer->OnStage()) mWorldDimmer->SetParent(mUIContainer.Get());
        // A fade to black always starts from the clear world.
        if (Positive(mWorldDimmer->Alpha())) mWorldDimmer->SetAlpha(0.0f);
        if (instant)
            mWorldDimmer->SetAlpha(alpha);
        else
            mWorldDimmer->AddAction(Make<FloatTo>(duration, "Alpha", alpha, Ease::Linear).Get());
        return;
    }
    if (!mWorldDimmer->OnStage()) return;
    if (instant) {
        mWorldDimmer->Unparent();
        return;
    }
    mWorldDimmer->AddAction(
        Sequence({Make<FloatTo>(duration, "Alpha", 0.0f, Ease::Linear), UnparentLater(*mWorldDimmer)}).Get());
}

// ---- Hearts ----

// g++ 12 at -O2 sees the copies of one weak link dropped in a row and warns that a later one reads the cell that
// an earlier one freed (-Wuse-after-free); a cell is freed only when its last link drops.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
void FPageMeridianWorld::SetLowHP(bool flashHearts, bool playSound) {
    mHealthLabel->RemoveAllActions();
    if (flashHearts) {
        // Behind the HUD's backdrop, then in front again: the number blinks.
        const engine::Weak<text::FLabelDropshadow> label(mHealthLabel.Get());
        mHealthLabel->AddAction(Make<anim::FEntityActionRepeat>(anim::FEntityActionRepeat::cForever,
                                                                Sequence({Call([label] {
                                                                              if (auto* l = label.Get())
                                                                                  l->MoveToBottom();
                                                                          }),
                                                                          Wait(cLowHealthBlinkSeconds), Call([label] {
                                                                              if (auto* l = label.Get()) l->MoveToTop();
                                                                          }),
                                                                          Wait(cLowHealthBlinkSeconds)}))
                                    .Get());
    } else {
        mHealthLabel->MoveToTop();
    }
    if (playSound) {
        if (!mLoopingSoundHelper->IsPlaying(cLowHealthLoop)) mLoopingSoundHelper->PlayLoopingSound(cLowHealthLoop);
    } else {
        mLoopingSoundHelper->StopLoopingSound(cLowHealthLoop);
    }
}
#pragma GCC diagnostic pop

void FPageMeridianWorld::BounceHealth() {
    mHealthSprite->RemoveAllActions();
    mHealthSprite->SetScale(1.0f);
    FHUD::CreateAndAddPunchScaleAction(mHealthSprite.Get(), cBouncePunch, cBounceSeconds, cBouncePunches);
}

}  // namespace game
