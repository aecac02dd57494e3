/*
 * Shows the player's health, coins, key cards, play time and completion when a dungeon is
 * finished, and holds the world's pause meanwhile. The hook set by InstallWorldHook stores an
 * optional name and pushes the page onto the HUD. OnMade builds the nodes once, and LayoutPage
 * arranges them as a side column on wide screens or a top bar on others. On arrival the page
 * closes itself if it finds no name; otherwise it pauses the world, fills in the values and
 * reveals the name, time, percentage and share button after their delays. Leaving the stage gives
 * back the pause and the share subscription.
 */
#include "hud/pages/FPageDungeonComplete.h"

#include <vector>

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWorld.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "hud/IPausableWorld.h"
#include "hud/pages/FOverWorldPages.h"
#include "services/relay/FAnalyticEvent.h"
#include "services/relay/FSocialManager.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cHeartFull = "HUDHeartFull.png";
constexpr std::string_view cHeartHalf = "HUDHeartHalf.png";
constexpr std::string_view cHeartEmpty = "HUDHeartEmpty.png";
constexpr std::string_view cShareEvent = "Social:Share";
// The icon and count sizes serve the widescreen column only; LayoutNormal works out its own from
// the height of the bar.
constexpr engine::Vector2 cIconSize{64.0f, 64.0f};
constexpr engine::Vector2 cCountSize{168.0f, 64.0f};
constexpr engine::Vector2 cHeartSize{96.0f, 96.0f};
constexpr engine::Vector2 cTextSize{256.0f, 96.0f};
constexpr engine::Vector2 cContinueSize{288.0f, 96.0f};
constexpr engine::Vector2 cShareSize{96.0f, 96.0f};
constexpr float cCoverWidth = 256.0f;
constexpr float cNameHeight = 128.0f;
constexpr float cNameTopMargin = 32.0f;
constexpr float cContinueBottom = 64.0f;
constexpr float cContinuePointSize = 24.0f;

// The "0" is a placeholder that ShowValues replaces when the page arrives.
engine::Ref<text::FLabelDropshadow> MakeLabel(std::string name, float pointSize) {
    return engine::Make<text::FLabelDropshadow>(std::move(name), std::string(cStyle), "0", pointSize, false, true,
                                                false);
}

engine::Ref<ui2d::FSprite> MakeSprite(std::string name, std::string_view element, ui2d::FNode& parent) {
    auto sprite = engine::Make<ui2d::FSprite>(std::move(name), element);
    sprite->SetParent(&parent);
    return sprite;
}

}  // namespace

FPageDungeonComplete::FPageDungeonComplete(std::string name) : FUIPage(std::move(name)) {}

// Parents have to be made before their children here: MakeSprite takes its parent by reference, so
// mDialog and then mHUDCover must exist before anything is hung from them.
void FPageDungeonComplete::OnMade() {
    FUIPage::OnMade();
    FOverWorldPages::SetStackFlags(*this);
    mCollider = engine::Make<ui2d::FUICollider>(Name + ".BGCollider", false);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
    mDialog->SetParent(this);
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + ".CloseButton");
    mCloseButton->SetBackground("ContinueButtonBG.png");
    mCloseButton->SetForegroundColor(FUI::Colors::White());
    mCloseButton->SetText(text::FLoc::GetString("ContinueButton"), std::string(cStyle), cContinuePointSize, 0.0f);
    mCloseButton->SetParent(mDialog.Get());
    // The counts, the heart and the time and percentage labels hang from this cover and move with
    // it. The name and both buttons hang from the dialog.
    mHUDCover = MakeSprite(Name + ".HUDCover", "BlackSquare.png", *mDialog);

    mDungeonLabel = MakeLabel(Name + ".DungeonNameLabel", cNamePointSize);
    mDungeonLabel->Wrap(true);
    mDungeonLabel->SetTextColor(FUI::Colors::Red(), FUI::Colors::Black());
    mDungeonLabel->SetParent(mDialog.Get());
    mPercentCompleteLabel = MakeLabel(Name + ".PercentCompleteLabel", cSmallPointSize);
    mTimeSpentLabel = MakeLabel(Name + ".TimeSpentLabel", cSmallPointSize);
    for (text::FLabelDropshadow* label : {mPercentCompleteLabel.Get(), mTimeSpentLabel.Get()}) {
        label->Wrap(true);
        label->SetTextColor(FUI::Colors::White(), FUI::Colors::Black());
        label->SetParent(mHUDCover.Get());
    }
    mShareButton = engine::Make<ui2d::FUIButton>(Name + ".ShareButton");
    mShareButton->SetBackground("ShareButton.png");
    mShareButton->SetParent(mDialog.Get());

    mHealthSprite = MakeSprite(Name + ".HealthSprite", cHeartFull, *mHUDCover);
    mHealthLabel = MakeLabel(Name + ".HealthLabel", cCountPointSize);
    mHealthLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mHealthLabel->SetParent(mHUDCover.Get());
    mCurrencySprite = MakeSprite(Name + ".CurrencySprite", "HUDCoin.png", *mHUDCover);
    // A different kind of label from the other counts, because ShowValues hands it a number and a
    // counting time instead of finished text.
    mCurrencyLabel =
        engine::Make<FUIPinballText>(Name + ".CurrencyLabel", std::string(cStyle), "0", cCountPointSize, false);
    mCurrencyLabel->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    mCurrencyLabel->SetParent(mHUDCover.Get());
    mKeyCardSprite = MakeSprite(Name + ".KeyCardSprite", "HUDKeyCard.png", *mHUDCover);
    mKeyCardLabel = MakeLabel(Name + ".KeyCardLabel", cCountPointSize);
    mKeyCardLabel->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    mKeyCardLabel->SetParent(mHUDCover.Get());

    mCloseButton->AddHandleTap(this, &FPageDungeonComplete::HandleContinue);
    mShareButton->AddHandleRelease(this, &FPageDungeonComplete::HandleShare);
}

void FPageDungeonComplete::InstallWorldHook() {
    // The lambda captures nothing and looks up the HUD at each call, so it does not hold on to one
    // HUD or page. If either is missing, the call does nothing.
    FWorld::ShowDungeonComplete = [](const std::string& dungeonNameOverride) {
        FHUD* hud = FApp::HUD.Get();
        if (!hud || !hud->PageDungeonComplete) return;
        // Set before the push, since HandleAddedToStage reads the name as the page arrives. An
        // empty override leaves the choice to the current world.
        hud->PageDungeonComplete->OverrideDungeonName = dungeonNameOverride;
        hud->PushPage(hud->PageDungeonComplete.Get(), true, false);
    };
}

void FPageDungeonComplete::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 screenSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screenSize);
    const engine::Vector2 hud = FOverWorldPages::HUDSize();
    // Both values are filled in by whichever layout runs below, and then place the dungeon's name.
    float nameWidth = 0.0f;
    float nameTopMargin = 0.0f;
    // LayoutWidescreen uses the screen without testing it, so a missing screen has to go to
    // LayoutNormal, which falls back on the bar's width.
    if (screen && screen->IsWidescreen())
        LayoutWidescreen(hud, nameWidth, nameTopMargin);
    else
        LayoutNormal(hud, nameWidth, nameTopMargin);
    mDungeonLabel->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, {nameWidth, cNameHeight},
                              {0.0f, -nameTopMargin});
    // Docked to the close button, so it has to wait until one of the two layouts has placed that.
    mShareButton->DockOutside(mCloseButton.Get(), ui2d::OuterDock::Left, cShareSize, {-16.0f, 0.0f});
    MarkDirtyRecursive();
}

// Stacks the values in a column on the right. Most nodes are docked to one placed just before, so
// the order of these lines matters.
void FPageDungeonComplete::LayoutWidescreen(engine::Vector2 hud, float& nameWidth, float& nameTopMargin) {
    using ui2d::InnerDock;
    using ui2d::OuterDock;
    const float screenWidth = ui2d::Tessera::Screen()->Width;
    mHUDCover->DockInside(mDialog.Get(), InnerDock::Right, {cCoverWidth, hud.y});
    mCurrencySprite->DockInside(mHUDCover.Get(), InnerDock::TopLeft, cIconSize, {8.0f, -8.0f});
    mCurrencyLabel->DockOutside(mCurrencySprite.Get(), OuterDock::Right, cCountSize, {8.0f, -6.0f});
    mKeyCardSprite->DockOutside(mCurrencySprite.Get(), OuterDock::BottomAlignLeft, cIconSize, {0.0f, -8.0f});
    mKeyCardLabel->DockOutside(mKeyCardSprite.Get(), OuterDock::Right, cCountSize, {8.0f, -6.0f});
    mHealthSprite->DockOutside(mKeyCardLabel.Get(), OuterDock::Bottom, cHeartSize, {-48.0f, -4.0f});
    mHealthLabel->DockInside(mHealthSprite.Get(), InnerDock::Center, cHeartSize, {0.0f, -4.0f});
    // Half of the cover's 256 units to the left, which centres the button in the space beside the
    // column. On a 1280 wide screen that space is 1024 wide and its centre is 512, the same as 640
    // - 128.
    mCloseButton->DockInside(mDialog.Get(), InnerDock::Bottom, cContinueSize, {-128.0f, cContinueBottom});
    // Hangs from the key card icon, not from the heart; the drop of 132 leaves room for the 96
    // high heart in between.
    mTimeSpentLabel->DockOutside(mKeyCardSprite.Get(), OuterDock::BottomAlignLeft, cTextSize, {-16.0f, -132.0f});
    mPercentCompleteLabel->DockOutside(mTimeSpentLabel.Get(), OuterDock::BottomAlignLeft, cTextSize, {2.0f, -4.0f});
    // The name gets the width left over by the column, such as 1280 - 256 = 1024.
    nameWidth = screenWidth - cCoverWidth;
    nameTopMargin = cNameTopMargin;
}

// Lays the values in a row along a bar at the top, each docked to the right of the one before.
void FPageDungeonComplete::LayoutNormal(engine::Vector2 hud, float& nameWidth, float& nameTopMargin) {
    using ui2d::InnerDock;
    using ui2d::OuterDock;
    const float screenWidth = ui2d::Tessera::Screen() ? ui2d::Tessera::Screen()->Width : hud.x;
    // Sizes in hundredths of the bar's height, as the play page's own bar.
    const float icon = hud.y * 72.0f / 100.0f;
    // A bar 150 high gives icons of 108, margins of 12 and counts 180 wide.
    const float margin = hud.y * 8.0f / 100.0f;
    const float count = hud.y * 120.0f / 100.0f;
    mHUDCover->DockInside(mDialog.Get(), InnerDock::Top, hud);
    mCurrencySprite->DockInside(mHUDCover.Get(), InnerDock::Left, {icon, icon}, {margin, 0.0f});
    // Labels are lowered by three quarters of a margin and the next sprite is raised by the same
    // amount, so the sprites stay level along the bar. With a margin of 12 that is 9 down, then 9
    // up.
    mCurrencyLabel->DockOutside(mCurrencySprite.Get(), OuterDock::Right, {count, icon}, {margin, -0.75f * margin});
    mKeyCardSprite->DockOutside(mCurrencyLabel.Get(), OuterDock::Right, {icon, icon}, {margin, 0.75f * margin});
    mKeyCardLabel->DockOutside(mKeyCardSprite.Get(), OuterDock::Right, {count, icon}, {margin, -0.75f * margin});
    mHealthSprite->DockOutside(mKeyCardLabel.Get(), OuterDock::Right, cHeartSize, {4.0f * margin, 0.75f * margin});
    mHealthLabel->DockInside(mHealthSprite.Get(), InnerDock::Center, cHeartSize, {2.0f, -4.0f});
    mCloseButton->DockInside(mDialog.Get(), InnerDock::Bottom, cContinueSize, {0.0f, cContinueBottom});
    mTimeSpentLabel->DockOutside(mHealthSprite.Get(), OuterDock::Right, cTextSize, {2.0f * margin, 0.0f});
    mPercentCompleteLabel->DockOutside(mTimeSpentLabel.Get(), OuterDock::Right, cTextSize, {2.0f * margin, 0.0f});
    nameWidth = screenWidth;
    // Pushes the name below the bar: with a bar 150 high it starts 182 from the top.
    nameTopMargin = cNameTopMargin + hud.y;
}

// The override wins; otherwise the current world's name, after a prefix, is the key of a localized
// string. An empty result, as when there is no current world, tells HandleAddedToStage to close
// the page.
std::string FPageDungeonComplete::DungeonName() const {
    if (!OverrideDungeonName.empty()) return OverrideDungeonName;
    const FProtoWorld* proto = FOverWorldPages::CurrentProtoWorld();
    if (!proto) return {};
    // Quiet: a dungeon without a name of its own closes the page, which is no fault of the strings.
    return text::FLoc::GetString(std::string(cDungeonNamePrefix) + proto->Name(), true);
}

void FPageDungeonComplete::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    FOverWorldPages::ReadyDialogForArrival(*mDialog);
    const std::string name = DungeonName();
    if (name.empty()) {
        // Leaves before the pause is taken, so mPausedWorld stays false and the removal has no
        // pause to release.
        ClosePage();
        return;
    }
    // The override serves one showing only. Left in place, it would also name the next dungeon;
    // the local copy carries it on from here.
    OverrideDungeonName.clear();
    TransitionIn(mDialog.Get());
    if (IPausableWorld* world = CurrentPausableWorld()) {
        world->HoldPause(this);
        // Remembers that this page took the pause, so that the removal releases only what was
        // held.
        mPausedWorld = true;
    }
    ShowValues(name);
    // The page can be shown again, so these four are hidden and lose any steps left from an
    // earlier reveal before the new ones are added.
    for (ui2d::FNode* node :
         {static_cast<ui2d::FNode*>(mDungeonLabel.Get()), static_cast<ui2d::FNode*>(mTimeSpentLabel.Get()),
          static_cast<ui2d::FNode*>(mPercentCompleteLabel.Get()), static_cast<ui2d::FNode*>(mShareButton.Get())}) {
        node->SetVisible(false);
        node->StopAllActions(false);
    }
    // HandleShare disables the button and only the completion callback enables it again. That
    // callback is unsubscribed when the page leaves, so a share still pending then would leave the
    // button disabled at the next showing.
    mShareButton->Enable(true, false);
    // Each node runs its own sequence from this moment, so the delays alone decide the order in
    // which they appear.
    Reveal(*mDungeonLabel, cNameDelay);
    Reveal(*mTimeSpentLabel, cTimeDelay);
    Reveal(*mPercentCompleteLabel, cPercentDelay);
    Reveal(*mShareButton, cShareDelay);
    // Paired with the Remove in HandleRemovedFromStage, so results of a share reach the page only
    // while it is shown.
    FSocialManager::ShareCompleteAction().Add(this, &FPageDungeonComplete::HandleShareComplete);
}

void FPageDungeonComplete::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    FUIPage::TransitionOut(mDialog.Get());
    IPausableWorld* world = CurrentPausableWorld();
    // The world is looked up anew and may be gone by now. The flag is cleared either way, so the
    // next showing starts without a pause of its own.
    if (world && mPausedWorld) world->ReleasePause(this);
    mPausedWorld = false;
    FSocialManager::ShareCompleteAction().Remove(this, &FPageDungeonComplete::HandleShareComplete);
}

void FPageDungeonComplete::ShowValues(const std::string& name) {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    // Without player stats nothing is written, and the labels keep the text they had.
    if (!stats) return;
    const int health = stats->Health();
    mHealthLabel->SetText(std::to_string(health));
    // The full heart is tested first, then the empty one; anything between shows the half heart.
    // With a maximum of 6, health 6 is full, 0 is empty, and both 1 and 5 are half.
    const std::string_view heart = health >= stats->MaxHealth() ? cHeartFull : health <= 0 ? cHeartEmpty : cHeartHalf;
    mHealthSprite->SetElementByName(heart);
    mCurrencyLabel->SetNumber(stats->Coins(), cCountingSeconds, false, "");
    mKeyCardLabel->SetText(std::to_string(stats->KeyCards()));
    mPercentCompleteLabel->SetText(text::FLoc::Format("PercentCompleteFormat", stats->GetPercentComplete()));
    mTimeSpentLabel->SetText(
        text::FLoc::Format("TimeSpentFormat", text::FLoc::GetFormattedTime(stats->TotalGameTime())));
    mDungeonLabel->SetText(name);
}

// Adds a sequence that waits, shows the node, zooms it to its normal scale and ends with a short
// shake. The caller has to hide the node first, or it would be seen during the wait.
void FPageDungeonComplete::Reveal(ui2d::FNode& node, float delay) {
    // The steps run later and the node may be gone by then, so they hold it weakly and test it.
    const engine::Weak<ui2d::FNode> target(&node);
    std::vector<engine::Ref<anim::FEntityAction>> steps;
    steps.push_back(engine::Make<anim::FEntityActionDelay>(delay, false));
    steps.push_back(engine::Make<anim::FEntityActionCallMethod>(
        [target] {
            if (ui2d::FNode* shown = target.Get()) shown->SetVisible(true);
        },
        false));
    steps.push_back(engine::Make<anim::FEntityActionTweenPropertyToFloat>(cZoomSeconds, "Scale", cZoomFrom, 1.0f,
                                                                          engine::Ease::CircIn));
    // Comes after the zoom, so the shake starts once the scale has reached 1.
    steps.push_back(engine::Make<anim::FEntityActionCallMethod>(
        [target] {
            if (ui2d::FNode* shown = target.Get())
                FHUD::CreateAndAddPunchPositionAction(shown, cPunchAmount, cPunchSeconds, cPunches);
        },
        false));
    node.AddAction(engine::Make<anim::FEntityActionSequence>(std::move(steps)).Get());
}

void FPageDungeonComplete::HandleContinue(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ClosePage();
}

// Serves both the continue button and an arrival without a name, so the closing sound plays in
// either case.
void FPageDungeonComplete::ClosePage() {
    if (FApp::HUD) FApp::HUD->PopPage(this, false);
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSoundSet);
}

void FPageDungeonComplete::HandleShare(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // Blocks a second share while the first is pending; HandleShareComplete undoes this and the
    // spinner. Both are set before the share is started, so a completion that came during that
    // call would not be overwritten.
    mShareButton->Enable(false, false);
    mShareButton->TurnOnSpinner();
    FSocialManager::ShareToOS();
    // Sent when a share is asked for, whatever its outcome.
    FAnalytics::SendCustomDesignEvent(cShareEvent);
}

// The result is ignored: after a failed share the button comes back as well, so the player can try
// again.
void FPageDungeonComplete::HandleShareComplete(bool /*success*/) {
    mShareButton->TurnOffSpinner();
    mShareButton->Enable(true, false);
}

}  // namespace game
