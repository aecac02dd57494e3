#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hud/FUIPage.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

class FProtoWorld;
class FWorld;

/// The world map, opened from the play page's map button: the world stands still and shows its map of the pack's
/// rooms under the player's arrow, which the player drags about. Over the play page's HUD area it shows the
/// completion, the play time and, in a dungeon, the counters of its items and a button that leaves it.
class FPageWorldMap final : public FUIPage {
public:
    static constexpr std::string_view cPageName = "PageWorldMap";
    static constexpr float cLabelPointSize = 24.0f;
    static constexpr float cLeaveButtonPointSize = 32.0f;
    static constexpr float cLeaveButtonBorder = 14.0f;
    static constexpr engine::Vector2 cCloseButtonSize{128.0f, 128.0f};
    static constexpr engine::Vector2 cCloseButtonOffset{-32.0f, -32.0f};
    static constexpr float cLabelBand = 128.0f;
    static constexpr float cLabelWidth = 256.0f;
    static constexpr float cLabelGap = 16.0f;
    static constexpr float cLeaveButtonGap = 32.0f;
    static constexpr engine::Vector2 cItemStackSize{1000.0f, 128.0f};
    static constexpr engine::Vector2 cItemStackOffset{32.0f, 16.0f};
    static constexpr float cItemStackMargin = 32.0f;
    static constexpr engine::Vector2 cDungeonItemSize{72.0f, 128.0f};
    /// A drag of one point scrolls the map by a quarter of a thirty-second of a tile.
    static constexpr float cDragScale = 0.03125f * 0.25f;
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr std::string_view cCloseSoundSet = "UI.Inventory.Close";
    static constexpr std::string_view cLeaveSoundSet = "Corwin_Pipe_Out";
    static constexpr std::string_view cExitKey = "Exit";
    static constexpr std::string_view cDungeonItemKey = "DungeonItem";
    static constexpr std::string_view cDungeonItemDBIDsKey = "DungeonItemDBIDs";
    static constexpr std::string_view cCrispelDBIDKey = "CrispelDBID";
    static constexpr std::string_view cFilmDBIDKey = "FilmDBID";
    static constexpr std::string_view cCrispelSprite = "HUDCrispel.png";
    static constexpr std::string_view cFilmSprite = "GarrickUpgrade000_Icon.png";

    std::string_view ClassName() const override { return "FPageWorldMap"; }

    /// A drag is in progress; the world lets the map glide on while it is not.
    bool TouchDown() const { return mTouchDown; }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void TransitionOut() override { FUIPage::TransitionOut(mDialog.Get()); }
    using FUIPage::TransitionOut;

    /// One dungeon counter: its picture and the collectibles it counts.
    struct DungeonItemCounter {
        std::string Sprite;
        std::vector<std::int32_t> DBIDs;
    };
    /// The counters a world's settings ask for, each where the world names it: the dungeon's items (their picture
    /// and ids), then its Crispel, then its film.
    static std::vector<DungeonItemCounter> DungeonItemCounters(const FProtoWorld& world);
    /// Starts the way out through the world's "Exit" setting, "world.entry"; false, with a warning for a
    /// malformed one, when there is none.
    static bool TryLeaveThroughExit(FWorld& world);

    /// Rebuilds the dungeon's counters from the world's settings.
    void SetupDungeonItems();
    /// Leaves through the world's exit and closes the page; without a usable exit nothing happens.
    void LeaveDungeon();
    void ClosePage();

    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FSprite* HUDCover() const { return mHUDCover.Get(); }
    text::FLabelDropshadow* PercentCompleteLabel() const { return mPercentCompleteLabel.Get(); }
    text::FLabelDropshadow* TimeSpentLabel() const { return mTimeSpentLabel.Get(); }
    ui2d::FUIButton* LeaveDungeonButton() const { return mLeaveDungeonButton.Get(); }
    ui2d::FNodeStack* DungeonItems() const { return mDungeonItems.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageWorldMap(std::string name);
    void OnMade() override;

private:
    void HandlePress(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleMove(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleTouchEnd(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleLeaveButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void ShowTotals();
    void AttachLeaveButton();
    static engine::Task ShowMapAtEndOfFrame();
    static engine::Task HideMapAtEndOfFrame();

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<ui2d::FSprite> mHUDCover;
    engine::Vector2 mLastTouchPos{0.0f, 0.0f};
    engine::Ref<text::FLabelDropshadow> mPercentCompleteLabel;
    engine::Ref<text::FLabelDropshadow> mTimeSpentLabel;
    engine::Ref<ui2d::FUIButton> mLeaveDungeonButton;
    bool mTouchDown = false;
    engine::Ref<ui2d::FNodeStack> mDungeonItems;
};

}  // namespace game
