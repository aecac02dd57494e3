// The play page's touches on the world, its place on the stage, the pause menu and the readouts nothing shows yet.

#include <cmath>

#include "anim/audio/FLoopingSoundHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "hud/world/FPageMeridianWorld.h"
#include "text/FLabel.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cPauseOpenSound = "UI.Inventory.Open";
constexpr std::string_view cPauseCloseSound = "UI.Inventory.Close";
constexpr int cFirstPinchFinger = 0;
constexpr int cSecondPinchFinger = 1;

float Now() {
    return static_cast<float>(engine::Time::Seconds());
}

void PlaySound(std::string_view name) {
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet(name);
}

}  // namespace

// ---- Stage ----

void FPageMeridianWorld::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    if (FPlayerStats* stats = FApp::PlayerStats.get()) {
        stats->StatsUpdatedAction.Add(this, &FPageMeridianWorld::UpdatePlayerInfo);
        if (FPlayerState* state = stats->CurrentPlayerState()) UpdatePlayerInfo(*state);
    }
    mHealthLabel->MoveToTop();
    ShowBossHealth(false);
}

void FPageMeridianWorld::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    if (FPlayerStats* stats = FApp::PlayerStats.get())
        stats->StatsUpdatedAction.Remove(this, &FPageMeridianWorld::UpdatePlayerInfo);
    mLoopingSoundHelper->StopAllLoopingSounds();
    // A world left in the middle of a dialogue must not find its box, its typing or its ending in the next one.
    DropDialogue();
    mTouchDown = false;
    mIsHolding = false;
}

// ---- Touches on the world ----

void FPageMeridianWorld::SendWorldTap(engine::Vector2 position, bool force) const {
    if (FWorld* world = FWorld::Current()) world->HandleWorldTap({position.x, position.y, 0.0f}, force);
}

void FPageMeridianWorld::HandleWorldPress(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    if (mDialogueOnScreen) {
        AdvanceDialogue();
        return;
    }
    mLastTouchPos = touch.RawPosition;
    mTouchDown = true;
    mLastTouchUpdate = Now();
    mIsHolding = false;
    SendWorldTap(mLastTouchPos, false);
}

void FPageMeridianWorld::HandleWorldMove(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    mLastTouchPos = touch.RawPosition;
}

void FPageMeridianWorld::HandleWorldRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    // A short tap was sent at the press; only a hold ends with the forced tap where the finger stopped.
    if (mIsHolding) SendWorldTap(mLastTouchPos, true);
    mIsHolding = false;
    mTouchDown = false;
}

void FPageMeridianWorld::HandleWorldCancel(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    SendWorldTap(mLastTouchPos, false);
    mTouchDown = false;
    mIsHolding = false;
}

void FPageMeridianWorld::HandleWorldAdditionalTouch(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {}

void FPageMeridianWorld::HandleUpdate() {
    FUIPage::HandleUpdate();
    if (!mTouchDown) return;
    const float now = Now();
    if (now - mLastTouchUpdate <= TouchHoldInterval) return;
    if (FWorld* world = FWorld::Current()) world->HandleWorldHold({mLastTouchPos.x, mLastTouchPos.y, 0.0f});
    mIsHolding = true;
    mLastTouchUpdate = now;
}

bool FPageMeridianWorld::HandleInput(float /*deltaTime*/) {
    if (!engine::Input::KeyDown(engine::Key::Escape)) return false;
    ShowPauseMenu();
    return true;
}

// ---- Pause menu ----

void FPageMeridianWorld::ShowPauseMenu() {
    FHUD* hud = FApp::HUD.Get();
    FUIPage* pause = hud ? hud->PagePause.Get() : nullptr;
    if (!pause || pause->On) return;
    PlaySound(cPauseOpenSound);
    if (FWorld* world = FWorld::Current()) world->HoldPause(pause);
    hud->PushPage(pause, true, false);
}

void FPageMeridianWorld::HidePauseMenu() {
    FHUD* hud = FApp::HUD.Get();
    FUIPage* pause = hud ? hud->PagePause.Get() : nullptr;
    if (!pause || !pause->On) return;
    PlaySound(cPauseCloseSound);
    // The menu gives back only its own hold: a dialogue under it keeps the world's logic paused.
    if (FWorld* world = FWorld::Current()) world->ReleasePause(pause);
    pause->TransitionOut();
}

// ---- Pinches and the time-scale readout ----

void FPageMeridianWorld::AddTouch(const ui2d::FTouch& touch) {
    mTouches.try_emplace(touch.FingerId, touch);
    if (mTouches.size() <= 1 || mPinchZoomMode) return;
    mPinchZoomMode = true;
    const auto first = mTouches.find(cFirstPinchFinger);
    const auto second = mTouches.find(cSecondPinchFinger);
    if (first == mTouches.end() || second == mTouches.end()) return;
    const engine::Vector2 apart = first->second.Position - second->second.Position;
    mInitialPinchDist = std::sqrt(apart.x * apart.x + apart.y * apart.y);
    mCurrPinchDist = mInitialPinchDist;
}

void FPageMeridianWorld::RemoveTouch(const ui2d::FTouch& touch) {
    mTouches.erase(touch.FingerId);
    if (!mPinchZoomMode) return;
    mTouches.clear();
    mPinchZoomMode = false;
}

void FPageMeridianWorld::SyncDebugGameSpeed() {
    const float scale = engine::Time::TimeScale();
    if (scale == 1.0f) {
        mDebugGameSpeedLabel->Unparent();
        return;
    }
    mDebugGameSpeedLabel->SetParent(mHUDContainer.Get());
    mDebugGameSpeedLabel->SetText(text::FLoc::Format("TimeScaleFormat", scale));
}

}  // namespace game
