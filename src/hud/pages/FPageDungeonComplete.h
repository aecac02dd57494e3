#pragma once

#include <string>
#include <string_view>

#include "hud/FUIPage.h"
#include "menus/widgets/FUIPinballText.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The tally at the end of a dungeon, over the paused world: the dungeon's name, the hearts, coins and key cards
/// the player came out with, the play time and the completion, a button to play on and one that shares a picture
/// of it all. The name, time, completion and share button zoom in one after the other.
class FPageDungeonComplete final : public FUIPage {
public:
    static constexpr std::string_view cPageName = "PageDungeonComplete";
    static constexpr std::string_view cCloseSoundSet = "UI.Inventory.Close";
    static constexpr std::string_view cDungeonNamePrefix = "Dungeon.";
    static constexpr float cNamePointSize = 48.0f;
    static constexpr float cSmallPointSize = 24.0f;
    static constexpr float cCountPointSize = 32.0f;
    static constexpr float cCountingSeconds = 1.0f;
    // The reveal of each of the four: a wait, a zoom from five times its size, a shake.
    static constexpr float cNameDelay = 0.25f;
    static constexpr float cTimeDelay = 0.75f;
    static constexpr float cPercentDelay = 1.25f;
    static constexpr float cShareDelay = 1.5f;
    static constexpr float cZoomFrom = 5.0f;
    static constexpr float cZoomSeconds = 0.25f;
    static constexpr float cPunchAmount = 10.0f;
    static constexpr float cPunchSeconds = 0.3f;
    static constexpr int cPunches = 3;

    std::string_view ClassName() const override { return "FPageDungeonComplete"; }

    /// A name to show instead of the dungeon's at the next showing only.
    std::string OverrideDungeonName;

    /// Lets the world show this HUD's page when a dungeon ends.
    static void InstallWorldHook();

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void TransitionOut() override { FUIPage::TransitionOut(mDialog.Get()); }
    using FUIPage::TransitionOut;
    void ClosePage();

    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FUIButton* ShareButton() const { return mShareButton.Get(); }
    text::FLabelDropshadow* DungeonLabel() const { return mDungeonLabel.Get(); }
    text::FLabelDropshadow* PercentCompleteLabel() const { return mPercentCompleteLabel.Get(); }
    text::FLabelDropshadow* TimeSpentLabel() const { return mTimeSpentLabel.Get(); }
    ui2d::FSprite* HealthSprite() const { return mHealthSprite.Get(); }
    text::FLabelDropshadow* HealthLabel() const { return mHealthLabel.Get(); }
    FUIPinballText* CurrencyLabel() const { return mCurrencyLabel.Get(); }
    text::FLabelDropshadow* KeyCardLabel() const { return mKeyCardLabel.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageDungeonComplete(std::string name);
    void OnMade() override;

private:
    void LayoutWidescreen(engine::Vector2 hud, float& nameWidth, float& nameTopMargin);
    void LayoutNormal(engine::Vector2 hud, float& nameWidth, float& nameTopMargin);
    std::string DungeonName() const;
    void ShowValues(const std::string& name);
    void Reveal(ui2d::FNode& node, float delay);
    void HandleContinue(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleShare(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleShareComplete(bool success);

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<ui2d::FSprite> mHUDCover;
    engine::Ref<text::FLabelDropshadow> mDungeonLabel;
    engine::Ref<text::FLabelDropshadow> mPercentCompleteLabel;
    engine::Ref<text::FLabelDropshadow> mTimeSpentLabel;
    engine::Ref<ui2d::FUIButton> mShareButton;
    engine::Ref<ui2d::FSprite> mHealthSprite;
    engine::Ref<text::FLabelDropshadow> mHealthLabel;
    engine::Ref<ui2d::FSprite> mCurrencySprite;
    engine::Ref<FUIPinballText> mCurrencyLabel;
    engine::Ref<ui2d::FSprite> mKeyCardSprite;
    engine::Ref<text::FLabelDropshadow> mKeyCardLabel;
    /// Whether this showing paused the world, so that closing resumes only what it paused.
    bool mPausedWorld = false;
};

}  // namespace game
