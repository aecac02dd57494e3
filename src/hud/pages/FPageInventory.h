/*
 * Holds the state of a tabbed page that outlives its showings. Refs own the nodes of all four
 * tabs, even while only one of them is attached, and mMode tells which one that is. Each
 * collection grid comes with a flag for having been filled and a typed list of its cells; those
 * that can be selected from also have an index. The public handlers change the mode or an index
 * and then bring the widgets into line through the private layout and update methods.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hud/FPageMeridian.h"
#include "hud/pages/FPageInventoryContainer.h"
#include "hud/pages/FUIInventoryItems.h"
#include "menus/widgets/FUIScrollListGrid.h"
#include "text/FLabel.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The inventory over the paused world, in four tabs: what the player carries (tools, ammunition, upgrades and the
/// quest items that can be handed in), the heart pieces found, the figurines, and the Crispels with the outfits.
/// It only shows; nothing on it changes the player's state.
class FPageInventory final : public FPageMeridian {
public:
    // The numbers matter: the next and previous handlers step through them by adding or
    // subtracting 1, so they have to stay consecutive and in the order of the tabs from left to
    // right.
    enum class Modes { None = 0, Inventory = 1, Hearts = 2, Figurines = 3, Crispels = 4 };

    static constexpr std::string_view cPageName = "PageInventory";
    static constexpr std::string_view cOpenSoundSet = "UI.Inventory.Open";
    static constexpr std::string_view cCloseSoundSet = "UI.Inventory.Close";
    static constexpr std::string_view cTabSoundSet = "UIButton";
    static constexpr float cTabPointSize = 18.0f;
    static constexpr float cTabHeight = 64.0f;
    // How far a tab reaches over the frame's top edge, leaving 64 - 15 = 49 of its height showing
    // above it.
    static constexpr float cTabOverlap = 15.0f;
    static constexpr float cDetailsPointSize = 24.0f;
    /// Collectible ids of the collection grids start here, one id per cell.
    static constexpr int cFigurineFirstDBID = 0;
    // The ranges lie 100 apart, which caps a kind at 100 cells: a figurine at index 100 would get
    // id 100, the first heart piece.
    static constexpr int cHeartPieceFirstDBID = 100;
    static constexpr int cCrispelFirstDBID = 200;
    static constexpr int cOutfitFirstDBID = 300;

    std::string_view ClassName() const override { return "FPageInventory"; }

    Modes Mode() const { return mMode; }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    // Tabs.
    void HandleInventoryButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleHeartsButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleFigurinesButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleCrispelsButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleNextButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandlePrevButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    // Cells.
    void SelectInventoryItem(const std::string& details);
    void SelectFigurineIndex(int index);
    // Crispels and outfits exclude each other: selecting in one grid sets the index of the other
    // to -1, as both describe their choice in the same label.
    void SelectCrispelIndex(int index);
    void SelectOutfitIndex(int index);

    ui2d::FUIButton* TabButton(Modes mode) const;
    text::FLabel* InventoryDetails() const { return mNodeInventoryDetails.Get(); }
    text::FLabel* HeartsDetails() const { return mNodeHeartsDetails.Get(); }
    text::FLabel* FigurinesDetails() const { return mNodeFigurinesDetails.Get(); }
    text::FLabel* CrispelsDetails() const { return mNodeCrispelsDetails.Get(); }
    FPageInventoryContainer* ToolsSection() const { return mNodeInventoryTools.Get(); }
    FPageInventoryContainer* AmmoSection() const { return mNodeInventoryAmmo.Get(); }
    FPageInventoryContainer* UpgradesSection() const { return mNodeInventoryUpgrades.Get(); }
    FPageInventoryContainer* QuestItemsSection() const { return mNodeInventoryQuestItems.Get(); }
    const std::vector<engine::Ref<FUIHeartPieceItem>>& HeartItems() const { return mNodeHeartsGridItems; }
    const std::vector<engine::Ref<FUIFigurineItem>>& FigurineItems() const { return mNodeFigurinesGridItems; }
    const std::vector<engine::Ref<FUICrispelItem>>& CrispelItems() const { return mNodeCrispelsGridItems; }
    const std::vector<engine::Ref<FUIOutfitItem>>& OutfitItems() const { return mNodeOutfitGridItems; }
    int SelectedFigurineIndex() const { return mSelectedFigurineIndex; }
    int SelectedCrispelIndex() const { return mSelectedCrispelIndex; }
    int SelectedOutfitIndex() const { return mSelectedOutfitmIndex; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageInventory(std::string name);
    void OnMade() override;

private:
    void SetMode(Modes mode);
    void ShowTab(ui2d::FNode& tab, std::string_view titleId);
    void LayoutPageInventory();
    void LayoutPageHearts();
    void LayoutPageFigurines();
    void LayoutPageCrispels();
    void UpdateQuestItems();
    void UpdateFigurineStatus();
    void UpdateCrispelStatus();
    void UpdateOutfitStatus();
    // These four return the cells as general list items, so that one container layout can take any
    // of them.
    std::vector<engine::Ref<FUIScrollListItem>> ToolItems();
    std::vector<engine::Ref<FUIScrollListItem>> AmmoItems();
    std::vector<engine::Ref<FUIScrollListItem>> UpgradeItems();
    // Stops at limit cells; the caller works it out from the width of one row.
    std::vector<engine::Ref<FUIScrollListItem>> QuestItems(int limit);
    void DockDetails(text::FLabel& details, ui2d::FNode& tab);
    /// Shows the collectible of the id, name and details, in the reading order of the language.
    static bool ShowCollectibleText(text::FLabel& details, int dbid);
    engine::Ref<ui2d::FUIButton> MakeTab(std::string suffix, std::string_view labelId);
    engine::Ref<text::FLabel> MakeDetails(std::string suffix, ui2d::FNode& tab, std::string_view textId);
    engine::Ref<FUIScrollListGrid> MakeGrid(std::string suffix, ui2d::FNode& tab);

    // Set back to Inventory each time the page is added to the stage.
    Modes mMode = Modes::Inventory;

    engine::Ref<ui2d::FNode> mNodeInventory;
    engine::Ref<FPageInventoryContainer> mNodeInventoryTools;
    engine::Ref<FPageInventoryContainer> mNodeInventoryAmmo;
    engine::Ref<FPageInventoryContainer> mNodeInventoryUpgrades;
    engine::Ref<FPageInventoryContainer> mNodeInventoryQuestItems;
    engine::Ref<text::FLabel> mNodeInventoryDetails;
    std::string mSelectedInventoryItemDetails;

    engine::Ref<ui2d::FNode> mNodeHearts;
    engine::Ref<text::FLabel> mNodeHeartsDetails;
    engine::Ref<FUIScrollListGrid> mNodeHeartsGrid;
    // Set once the cells have been made and not cleared again, so the number of cells is fixed at
    // the first layout of the tab.
    bool mNodeHeartsGridFilled = false;
    // The same cells as in the grid, kept with their own type so that their status can be updated
    // without a cast.
    std::vector<engine::Ref<FUIHeartPieceItem>> mNodeHeartsGridItems;

    engine::Ref<ui2d::FNode> mNodeFigurines;
    engine::Ref<text::FLabel> mNodeFigurinesDetails;
    engine::Ref<FUIScrollListGrid> mNodeFigurinesGrid;
    bool mNodeFigurinesGridFilled = false;
    std::vector<engine::Ref<FUIFigurineItem>> mNodeFigurinesGridItems;
    // Index of the cell, not a collectible id; -1 for none. It survives a change of tab and is
    // cleared when the page is opened.
    int mSelectedFigurineIndex = -1;

    engine::Ref<ui2d::FNode> mNodeCrispels;
    engine::Ref<text::FLabel> mNodeCrispelsDetails;
    engine::Ref<FUIScrollListGrid> mNodeCrispelsGrid;
    bool mNodeCrispelsGridFilled = false;
    std::vector<engine::Ref<FUICrispelItem>> mNodeCrispelsGridItems;
    // At most one of this and mSelectedOutfitmIndex is other than -1 once a tap has been handled.
    int mSelectedCrispelIndex = -1;
    engine::Ref<FUIScrollListGrid> mNodeOutfitGrid;
    bool mNodeOutfitGridFilled = false;
    std::vector<engine::Ref<FUIOutfitItem>> mNodeOutfitGridItems;
    // Cleared by each layout of the Crispels tab, not on opening.
    int mSelectedOutfitmIndex = -1;

    engine::Ref<ui2d::FUIButton> mInventoryButton;
    engine::Ref<ui2d::FUIButton> mFigurinesButton;
    engine::Ref<ui2d::FUIButton> mHeartsButton;
    engine::Ref<ui2d::FUIButton> mCrispelsButton;
};

}  // namespace game
