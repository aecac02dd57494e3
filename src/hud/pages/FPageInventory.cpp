/*
 * Builds and drives a page of four tabs. OnMade makes the tab buttons, content nodes, labels and
 * empty grids once; LayoutPage then places the buttons and lays out the tab named by mMode, while
 * ShowTab keeps just that tab's node under the background. The inventory tab makes its cells anew
 * at each layout, but the heart, figurine, Crispel and outfit grids are filled at their first
 * layout and afterwards only have their status refreshed from FApp::PlayerStats. Tab taps go
 * through SetMode to a new layout; cell taps change the details label and, in the collections, the
 * selected index.
 */
#include "hud/pages/FPageInventory.h"

#include <cmath>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "data/FProtoCollectible.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuest.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWeaponManager.h"
#include "hud/FUI.h"
#include "text/FLoc.h"

namespace game {

namespace {

using Items = std::vector<engine::Ref<FUIScrollListItem>>;
using Types = FProtoCollectible::Types;

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cTabBackground = "UITab.png";
constexpr std::string_view cUnknownIcon = "InventoryItemUnknown.png";
constexpr std::string_view cPlayerCharacterTag = "PlayerCharacter";
constexpr std::string_view cInventoryTitle = "Inventory.Inventory.Title";
constexpr std::string_view cHeartsTitle = "Inventory.Hearts.Title";
constexpr std::string_view cFigurinesTitle = "Inventory.Figurines.Title";
constexpr std::string_view cCrispelsTitle = "Inventory.Crispels.Title";
constexpr std::string_view cHeartsDetails = "Inventory.Hearts.Details";
constexpr std::string_view cFigurinesDetails = "Inventory.Figurines.Details";
constexpr std::string_view cCrispelsDetails = "Inventory.Crispels.Details";
const engine::Color cUnselectedTabText{0.55f, 0.55f, 0.6f, 1.0f};

// The sections of the inventory tab.
constexpr float cSectionHeight = 96.0f;
// Equal to the item height in cSectionItemSize, so a section's grid is one row high. The limit
// passed to QuestItems relies on that.
constexpr float cSectionGridHeight = 80.0f;
constexpr float cSectionPadding = 16.0f;
// Used both ways: across, between tools and ammunition, and negated as the y offset that pushes
// the upgrades and quest items down from the section above.
constexpr float cSectionGap = 32.0f;
// With this offset the three rows end 18 + 3 * 96 + 2 * 32 = 370 below the top of the tab. The
// details reach 96 - 16 = 80 up from its bottom, so in a tab less than 450 high the two would
// overlap.
constexpr float cSectionTop = -18.0f;
constexpr float cTitleHeight = 36.0f;
constexpr float cToolsTitleWidth = 128.0f;
constexpr float cAmmoTitleWidth = 110.0f;
constexpr float cUpgradesTitleWidth = 160.0f;
constexpr float cQuestTitleWidth = 200.0f;
constexpr float cToolsShare = 0.75f;
constexpr engine::Vector2 cSectionItemSize{80.0f, 80.0f};
// The collection tabs.
constexpr engine::Vector2 cCellSize{96.0f, 96.0f};
constexpr engine::Vector2 cHeartsGridMargin{16.0f, 0.0f};
// Six cells of 96 across, whatever the size of the page; the other collection grids take their
// width from ContentSize().
constexpr float cFigurinesGridWidth = 576.0f;
// Also taken off the height of the collection grids, so that a grid docked at the top and the
// details docked at the bottom do not overlap.
constexpr float cDetailsHeight = 96.0f;
/// The close button's width and its margin, which the details leave free.
constexpr float cDetailsRightGap = 192.0f + 32.0f;
constexpr float cInventoryDetailsOffset = -16.0f;
constexpr float cTabContentOffset = 32.0f;

// Without a sound manager the page stays silent. The helpers below treat a missing manager or
// missing stats in the same way: no prototype, a count of 0, nothing held, no names.
void PlaySound(std::string_view soundSet) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
}

// Looks the name up and filters by kind, but does not check that the player holds it: the callers
// see to that by passing names out of HeldCollectibles(). Null stands for an unknown name as well
// as for another kind, and the callers skip both.
const FProtoCollectible* HeldOfKind(const std::string& name, Types kind) {
    if (!FApp::ProtoCollectibleManager) return nullptr;
    const FProtoCollectible* proto = FApp::ProtoCollectibleManager->GetProtoCollectible(name);
    return proto && proto->Type() == kind ? proto : nullptr;
}

// Counts the prototypes of the kind, held or not, so a collection grid also has cells for what is
// still to be found.
int CountOfKind(Types kind) {
    return FApp::ProtoCollectibleManager ? FApp::ProtoCollectibleManager->GetNumberProtoCollectibleOfType(kind) : 0;
}

bool Holds(int dbid) {
    return FApp::PlayerStats && FApp::PlayerStats->HasCollectible(dbid);
}

const std::vector<std::string>& HeldCollectibles() {
    // Static because a reference is returned: with no player stats the caller still needs an empty
    // list that outlives the call.
    static const std::vector<std::string> none;
    return FApp::PlayerStats ? FApp::PlayerStats->Collectibles() : none;
}

/// The character's weapon that uses ammunition: its own, else the first alternate that does.
const FProtoWeapon* AmmoWeapon(const FProtoUnit& character) {
    if (!FApp::ProtoWeaponManager) return nullptr;
    const FProtoWeapon* weapon = FApp::ProtoWeaponManager->GetProtoWeapon(character.Weapon());
    // The character's own weapon has to be found before the alternates are tried.
    if (!weapon) return nullptr;
    if (weapon->HasAmmoResource()) return weapon;
    for (const std::string& name : character.AlternateWeapons()) {
        const FProtoWeapon* alternate = FApp::ProtoWeaponManager->GetProtoWeapon(name);
        if (alternate && alternate->HasAmmoResource()) return alternate;
    }
    // Null makes AmmoItems leave the character out altogether, which differs from the unknown icon
    // it gives to a locked one.
    return nullptr;
}

}  // namespace

FPageInventory::FPageInventory(std::string name) : FPageMeridian(std::move(name)) {}

// Parents the button to the page itself, not to Background(), which lets LayoutPage order it
// against the frame. The red set here lasts only until LayoutPage recolours all four tabs.
engine::Ref<ui2d::FUIButton> FPageInventory::MakeTab(std::string suffix, std::string_view labelId) {
    auto tab = engine::Make<ui2d::FUIButton>(Name + suffix);
    tab->SetBackground(cTabBackground);
    tab->SetText(text::FLoc::GetString(std::string(labelId)), std::string(cStyle), cTabPointSize, 0.0f);
    tab->SetForegroundColor(FUI::Colors::Red());
    tab->SetParent(this);
    tab->MoveToBottom();
    return tab;
}

// An empty textId gives a label without text and skips the lookup; the inventory tab uses this, as
// its details appear on a tap. The hearts text set here is still a pattern, whose numbers
// LayoutPageHearts fills in.
engine::Ref<text::FLabel> FPageInventory::MakeDetails(std::string suffix, ui2d::FNode& tab, std::string_view textId) {
    const std::string text = textId.empty() ? std::string() : text::FLoc::GetString(std::string(textId));
    auto label = engine::Make<text::FLabel>(Name + suffix, std::string(cStyle), text, cDetailsPointSize, true);
    label->SetWrap(true);
    label->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    label->SetParent(&tab);
    return label;
}

// The size starts at zero because it depends on the page's content size. UpdateSizes sets the real
// one at the first layout, before any cell is added.
engine::Ref<FUIScrollListGrid> FPageInventory::MakeGrid(std::string suffix, ui2d::FNode& tab) {
    auto grid = engine::Make<FUIScrollListGrid>(Name + suffix, engine::Vector2{0.0f, 0.0f}, cCellSize, false);
    grid->SetParent(&tab);
    return grid;
}

void FPageInventory::OnMade() {
    // The base goes first, since the rest builds on inherited parts such as Background().
    FPageMeridian::OnMade();
    mInventoryButton = MakeTab(".InventoryButton", cInventoryTitle);
    mFigurinesButton = MakeTab(".FigurinesButton", cFigurinesTitle);
    mHeartsButton = MakeTab(".HeartsButton", cHeartsTitle);
    mCrispelsButton = MakeTab(".CrispelsButton", cCrispelsTitle);
    mInventoryButton->AddHandleTap(this, &FPageInventory::HandleInventoryButton);
    mHeartsButton->AddHandleTap(this, &FPageInventory::HandleHeartsButton);
    mFigurinesButton->AddHandleTap(this, &FPageInventory::HandleFigurinesButton);
    mCrispelsButton->AddHandleTap(this, &FPageInventory::HandleCrispelsButton);

    mNodeInventory = engine::Make<ui2d::FNode>(Name + ".NodeInventory");
    mNodeInventoryTools = engine::Make<FPageInventoryContainer>(Name + ".NodeInventoryTools", "Inventory.Tools.Title");
    mNodeInventoryAmmo = engine::Make<FPageInventoryContainer>(Name + ".NodeInventoryAmmo", "Inventory.Ammo.Title");
    mNodeInventoryUpgrades =
        engine::Make<FPageInventoryContainer>(Name + ".NodeInventoryUpgrades", "Inventory.Upgrades.Title");
    mNodeInventoryQuestItems =
        engine::Make<FPageInventoryContainer>(Name + ".NodeInventoryQuestItems", "Inventory.QuestItems.Title");
    for (ui2d::FNode* section :
         {static_cast<ui2d::FNode*>(mNodeInventoryTools.Get()), static_cast<ui2d::FNode*>(mNodeInventoryAmmo.Get()),
          static_cast<ui2d::FNode*>(mNodeInventoryUpgrades.Get()),
          static_cast<ui2d::FNode*>(mNodeInventoryQuestItems.Get())})
        section->SetParent(mNodeInventory.Get());
    mNodeInventoryDetails = MakeDetails(".NodeInventoryDetails", *mNodeInventory, "");

    mNodeHearts = engine::Make<ui2d::FNode>(Name + ".NodeHearts");
    mNodeHeartsDetails = MakeDetails(".NodeHeartsDetails", *mNodeHearts, cHeartsDetails);
    mNodeHeartsGrid = MakeGrid(".NodeHeartsGrid", *mNodeHearts);
    mNodeHeartsGrid->GridMargin = cHeartsGridMargin;

    mNodeFigurines = engine::Make<ui2d::FNode>(Name + ".NodeFigurines");
    mNodeFigurinesDetails = MakeDetails(".NodeFigurinesDetails", *mNodeFigurines, cFigurinesDetails);
    mNodeFigurinesGrid = MakeGrid(".NodeFigurinesGrid", *mNodeFigurines);

    mNodeCrispels = engine::Make<ui2d::FNode>(Name + ".NodeCrispels");
    mNodeCrispelsDetails = MakeDetails(".NodeCrispelsDetails", *mNodeCrispels, cCrispelsDetails);
    mNodeCrispelsGrid = MakeGrid(".NodeCrispelsGrid", *mNodeCrispels);
    // The outfits share the Crispels' node and its single details label, which is why selecting in
    // one grid has to clear the selection in the other.
    mNodeOutfitGrid = MakeGrid(".NodeOutfitGrid", *mNodeCrispels);

    // Only this node is attached, matching the initial mMode. The other three are kept alive by
    // their members and get a parent when ShowTab first needs them.
    mNodeInventory->SetParent(Background());
}

// Modes::None has no button and gives null, so callers have to test the result, as LayoutPage
// does.
ui2d::FUIButton* FPageInventory::TabButton(Modes mode) const {
    switch (mode) {
        case Modes::Inventory: return mInventoryButton.Get();
        case Modes::Hearts: return mHeartsButton.Get();
        case Modes::Figurines: return mFigurinesButton.Get();
        case Modes::Crispels: return mCrispelsButton.Get();
        default: return nullptr;
    }
}

// ---- Layout ----

void FPageInventory::LayoutPage() {
    FPageMeridian::LayoutPage();
    // Each tab gets a quarter of the frame's width. At a width of 800 the quarter is 200, the tabs
    // are 184 wide and their offsets are -297, -99, 99 and 297: 198 apart, which leaves 14 between
    // neighbours.
    const float quarter = BackgroundSize().x / 4.0f;
    const engine::Vector2 tabSize{quarter - 16.0f, cTabHeight};
    const std::pair<ui2d::FUIButton*, float> tabs[] = {{mInventoryButton.Get(), -1.5f * quarter + 3.0f},
                                                       {mHeartsButton.Get(), -0.5f * quarter + 1.0f},
                                                       {mFigurinesButton.Get(), 0.5f * quarter - 1.0f},
                                                       {mCrispelsButton.Get(), 1.5f * quarter - 3.0f}};
    for (const auto& [tab, x] : tabs) tab->DockOutside(Background(), ui2d::OuterDock::Top, tabSize, {x, -cTabOverlap});
    // Unselected tabs are drawn behind the frame and peek out above it.
    for (ui2d::FUIButton* tab :
         {mInventoryButton.Get(), mFigurinesButton.Get(), mHeartsButton.Get(), mCrispelsButton.Get()}) {
        // All four are lowered and greyed, including the current one, so the tab selected before
        // needs no tracking; the current one is singled out at the end.
        tab->MoveToBottom();
        tab->SetForegroundColor(cUnselectedTabText);
    }
    // Has to follow the loop above: whatever is moved to the bottom last lies lowest, so an
    // earlier call would leave the collider above the tabs.
    if (DialogCollider()) DialogCollider()->MoveToBottom();
    switch (mMode) {
        case Modes::Inventory: LayoutPageInventory(); break;
        case Modes::Hearts: LayoutPageHearts(); break;
        case Modes::Figurines: LayoutPageFigurines(); break;
        case Modes::Crispels: LayoutPageCrispels(); break;
        case Modes::None: break;
    }
    // Raised after everything else has been ordered, so the chosen tab lies over the frame where
    // cTabOverlap makes them meet.
    if (ui2d::FUIButton* selected = TabButton(mMode)) {
        selected->MoveToTop();
        selected->SetForegroundColor(FUI::Colors::Red());
    }
    MarkDirtyRecursive();
}

// Swaps the content by detaching the other tabs' nodes. They are not lost, because the page's Refs
// keep them, with their filled grids, for the next visit. The tab itself is skipped, so laying out
// the current tab again does not detach it first.
void FPageInventory::ShowTab(ui2d::FNode& tab, std::string_view titleId) {
    Title()->SetText(text::FLoc::GetString(std::string(titleId)));
    for (ui2d::FNode* other : {mNodeInventory.Get(), mNodeHearts.Get(), mNodeFigurines.Get(), mNodeCrispels.Get()})
        if (other != &tab) other->Unparent();
    tab.SetParent(Background());
    tab.DockInside(Background(), ui2d::InnerDock::Bottom, ContentSize(), {0.0f, cTabContentOffset});
}

// The label gives up 192 + 32 = 224 of the width: at a content width of 800 it is 576 wide. The
// shift of -16 applies to the inventory tab alone, recognised by comparing node addresses.
void FPageInventory::DockDetails(text::FLabel& details, ui2d::FNode& tab) {
    const float yOffset = &tab == mNodeInventory.Get() ? cInventoryDetailsOffset : 0.0f;
    details.DockInside(&tab, ui2d::InnerDock::BottomLeft, {ContentSize().x - cDetailsRightGap, cDetailsHeight},
                       {0.0f, yOffset});
}

void FPageInventory::LayoutPageInventory() {
    ShowTab(*mNodeInventory, cInventoryTitle);
    const float width = ContentSize().x;
    // At a content width of 800 the tools take 0.75 * 800 - 32 = 568 and the ammunition 800 - 568
    // - 32 = 200. Together with the gap they come to 800 again, flush with the full-width rows
    // below.
    const float toolsWidth = cToolsShare * width - cSectionGap;
    const float ammoWidth = width - toolsWidth - cSectionGap;
    const auto gridOf = [](float sectionWidth) {
        return engine::Vector2{sectionWidth - cSectionPadding, cSectionGridHeight};
    };

    // The cells of all four sections are made anew on every layout, so a change in what the player
    // holds shows at the next one.
    Items tools = ToolItems();
    mNodeInventoryTools->DockInside(mNodeInventory.Get(), ui2d::InnerDock::TopLeft, {toolsWidth, cSectionHeight},
                                    {0.0f, cSectionTop});
    mNodeInventoryTools->Layout({toolsWidth, cSectionHeight}, gridOf(toolsWidth), {cToolsTitleWidth, cTitleHeight},
                                cSectionItemSize, &tools);

    Items ammo = AmmoItems();
    mNodeInventoryAmmo->DockInside(mNodeInventory.Get(), ui2d::InnerDock::TopRight, {ammoWidth, cSectionHeight},
                                   {0.0f, cSectionTop});
    mNodeInventoryAmmo->Layout({ammoWidth, cSectionHeight}, gridOf(ammoWidth), {cAmmoTitleWidth, cTitleHeight},
                               cSectionItemSize, &ammo);

    Items upgrades = UpgradeItems();
    // Docked to the tools, as the quest items are to the upgrades. The sections therefore have to
    // be placed from top to bottom, or one would follow a neighbour's former place.
    mNodeInventoryUpgrades->DockOutside(mNodeInventoryTools.Get(), ui2d::OuterDock::BottomAlignLeft,
                                        {width, cSectionHeight}, {0.0f, -cSectionGap});
    mNodeInventoryUpgrades->Layout({width, cSectionHeight}, gridOf(width), {cUpgradesTitleWidth, cTitleHeight},
                                   cSectionItemSize, &upgrades);

    // One row of them.
    const int questLimit = static_cast<int>(std::floor((width - cSectionPadding) / cSectionItemSize.x));
    Items quests = QuestItems(questLimit);
    mNodeInventoryQuestItems->DockOutside(mNodeInventoryUpgrades.Get(), ui2d::OuterDock::BottomAlignLeft,
                                          {width, cSectionHeight}, {0.0f, -cSectionGap});
    mNodeInventoryQuestItems->Layout({width, cSectionHeight}, gridOf(width), {cQuestTitleWidth, cTitleHeight},
                                     cSectionItemSize, &quests);
    // Has to follow Layout, which hands the section the new cells that this call walks through.
    UpdateQuestItems();

    DockDetails(*mNodeInventoryDetails, *mNodeInventory);
    mNodeInventoryDetails->SetText(mSelectedInventoryItemDetails);
}

// The cell's index is its position among the tools, not among all collectibles, so skipped names
// leave no gaps. The name also forms the resource keys: a tool X needs X_ToolIcon.png,
// Tool.X.Label and Tool.X.Details.
Items FPageInventory::ToolItems() {
    Items items;
    for (const std::string& name : HeldCollectibles()) {
        if (!HeldOfKind(name, Types::Tool)) continue;
        // The callback captures a bare pointer to the page, so a cell must not be tapped after the
        // page is gone. The same holds for the other cells made here.
        items.push_back(engine::Make<FUIInventoryItem>(
            static_cast<int>(items.size()), name + "_ToolIcon.png", text::FLoc::GetString("Tool." + name + ".Label"),
            text::FLoc::GetString("Tool." + name + ".Details"),
            [this](const std::string& details) { SelectInventoryItem(details); }));
    }
    return items;
}

// Goes through the player characters, not through the held collectibles: each one with an
// ammunition weapon gets a cell, even while it is locked.
Items FPageInventory::AmmoItems() {
    Items items;
    if (!FApp::ProtoUnitManager) return items;
    for (FProtoUnit* character : FApp::ProtoUnitManager->GetProtoUnitsWithTag(cPlayerCharacterTag)) {
        const FProtoWeapon* weapon = AmmoWeapon(*character);
        if (!weapon) continue;
        const int index = static_cast<int>(items.size());
        // Without player stats the amount is -1, which fails the test below and gives the unknown
        // icon. An amount of 0 passes, so an unlocked character that has run out keeps its own
        // icon, labelled 0.
        const int amount = FApp::PlayerStats ? FApp::PlayerStats->GetAmmoAmount(weapon->AmmoResource) : -1;
        if (amount >= 0 && character->CheckUnlockRequirements()) {
            const std::string& name = character->Name();
            items.push_back(engine::Make<FUIInventoryItem>(
                index, name + "_Icon_Weapon.png", std::to_string(amount), text::FLoc::GetString(name + ".Ammo.Details"),
                [this](const std::string& details) { SelectInventoryItem(details); }));
        } else {
            // Blank texts and an empty action: the cell holds a place in the row but gives nothing
            // away about the character.
            items.push_back(engine::Make<FUIInventoryItem>(index, std::string(cUnknownIcon), "", "",
                                                           FUIInventoryItem::ReleaseAction{}));
        }
    }
    return items;
}

// Filters and numbers like ToolItems, but leaves the label under the icon empty; an upgrade X
// needs X_Icon.png and Upgrade.X.Details.
Items FPageInventory::UpgradeItems() {
    Items items;
    for (const std::string& name : HeldCollectibles()) {
        if (!HeldOfKind(name, Types::CharacterUpgrade)) continue;
        items.push_back(
            engine::Make<FUIInventoryItem>(static_cast<int>(items.size()), name + "_Icon.png", "",
                                           text::FLoc::GetString("Upgrade." + name + ".Details"),
                                           [this](const std::string& details) { SelectInventoryItem(details); }));
    }
    return items;
}

// Turns each held quest item into the quest that requires it, and shows the icon and details of
// the quest, not of the item.
Items FPageInventory::QuestItems(int limit) {
    Items items;
    if (!FApp::ProtoQuestManager || !FApp::PlayerStats) return items;
    for (const std::string& name : HeldCollectibles()) {
        // Tested before anything is added, so a limit of 0 gives an empty row. Only accepted items
        // count towards it, not the names skipped below.
        if (static_cast<int>(items.size()) >= limit) break;
        const FProtoCollectible* item = HeldOfKind(name, Types::QuestItem);
        if (!item) continue;
        const FProtoQuest* quest = FApp::ProtoQuestManager->GetProtoQuestRequiresItemDBID(item->DBID());
        // The null test has to stay first, as the others read the quest. CanCompleteQuest is asked
        // with false to decide whether the cell appears at all; UpdateQuestItems asks with true
        // for the status it shows.
        if (!quest || !FApp::PlayerStats->CanCompleteQuest(quest->DBID(), false) || quest->Icon().empty()) continue;
        items.push_back(engine::Make<FUIInventoryQuestItem>(
            static_cast<int>(items.size()), quest->DBID(), quest->Icon(), quest->Details(),
            [this](const std::string& details) { SelectInventoryItem(details); }));
    }
    return items;
}

void FPageInventory::UpdateQuestItems() {
    // The grid holds its cells as general list items, so the cast picks out the quest cells.
    // Without player stats they are all marked as not ready.
    for (const auto& item : mNodeInventoryQuestItems->GridItems())
        if (auto* quest = dynamic_cast<FUIInventoryQuestItem*>(item.Get()))
            quest->UpdateStatus(FApp::PlayerStats && FApp::PlayerStats->CanCompleteQuest(quest->DBID, true));
}

void FPageInventory::LayoutPageHearts() {
    ShowTab(*mNodeHearts, cHeartsTitle);
    const engine::Vector2 content = ContentSize();
    const int pieces = CountOfKind(Types::HeartPiece);
    const int held = FApp::PlayerStats ? FApp::PlayerStats->GetNumberHeartPieceCollectibles() : 0;
    DockDetails(*mNodeHeartsDetails, *mNodeHearts);
    // Formatted at every layout because the held count can change between showings; with 3 of 20
    // pieces found, the pattern receives 3 and 20.
    mNodeHeartsDetails->SetText(text::FLoc::Format(std::string(cHeartsDetails), held, pieces));
    const engine::Vector2 gridSize{content.x, content.y - cDetailsHeight};
    mNodeHeartsGrid->DockInside(mNodeHearts.Get(), ui2d::InnerDock::Top, gridSize);
    // The first layout makes the cells with their status already right and returns. Later ones
    // keep the cells and go on to the refresh at the end.
    if (!mNodeHeartsGridFilled) {
        mNodeHeartsGrid->RemoveItems(true);
        mNodeHeartsGridItems.clear();
        mNodeHeartsGrid->UpdateSizes(gridSize, cCellSize);
        for (int i = 0; i < pieces; ++i) {
            // Cell 7 stands for collectible id 107. This needs the ids of a kind to run without
            // gaps from its first id, because the number of cells comes from a plain count.
            auto item = engine::Make<FUIHeartPieceItem>(i, Holds(cHeartPieceFirstDBID + i));
            mNodeHeartsGrid->AddItem(item.Get());
            mNodeHeartsGridItems.push_back(item);
        }
        mNodeHeartsGrid->LayoutListContents();
        mNodeHeartsGridFilled = true;
        return;
    }
    for (const auto& item : mNodeHeartsGridItems) item->UpdateStatus(Holds(cHeartPieceFirstDBID + item->Index));
}

void FPageInventory::LayoutPageFigurines() {
    ShowTab(*mNodeFigurines, cFigurinesTitle);
    const engine::Vector2 content = ContentSize();
    DockDetails(*mNodeFigurinesDetails, *mNodeFigurines);
    const engine::Vector2 gridSize{cFigurinesGridWidth, content.y - cDetailsHeight};
    mNodeFigurinesGrid->DockInside(mNodeFigurines.Get(), ui2d::InnerDock::Top, gridSize);
    if (!mNodeFigurinesGridFilled) {
        mNodeFigurinesGrid->RemoveItems(true);
        mNodeFigurinesGridItems.clear();
        mNodeFigurinesGrid->UpdateSizes(gridSize, cCellSize);
        const int count = CountOfKind(Types::Figurine);
        for (int i = 0; i < count; ++i) {
            // Made as neither held nor selected, since UpdateFigurineStatus sets the real status
            // right after, on the first layout as on later ones. The Crispel and outfit cells are
            // made the same way.
            auto item =
                engine::Make<FUIFigurineItem>(i, false, false, [this](int index) { SelectFigurineIndex(index); });
            mNodeFigurinesGrid->AddItem(item.Get());
            mNodeFigurinesGridItems.push_back(item);
        }
        mNodeFigurinesGrid->LayoutListContents();
        mNodeFigurinesGridFilled = true;
    }
    UpdateFigurineStatus();
}

void FPageInventory::LayoutPageCrispels() {
    ShowTab(*mNodeCrispels, cCrispelsTitle);
    const engine::Vector2 content = ContentSize();
    DockDetails(*mNodeCrispelsDetails, *mNodeCrispels);
    // At a content width of 800 each grid is 368 wide; docked to opposite corners, the two leave
    // 64 between them.
    const engine::Vector2 gridSize{content.x / 2.0f - 32.0f, content.y - cDetailsHeight};
    // This selection and the outfit's are dropped at every layout of the tab, whereas a selected
    // figurine stays selected until the page is next opened.
    mSelectedCrispelIndex = -1;
    mNodeCrispelsGrid->DockInside(mNodeCrispels.Get(), ui2d::InnerDock::TopLeft, gridSize);
    if (!mNodeCrispelsGridFilled) {
        mNodeCrispelsGrid->RemoveItems(true);
        mNodeCrispelsGridItems.clear();
        mNodeCrispelsGrid->UpdateSizes(gridSize, cCellSize);
        const int count = CountOfKind(Types::Crispel);
        for (int i = 0; i < count; ++i) {
            auto item = engine::Make<FUICrispelItem>(i, false, false, [this](int index) { SelectCrispelIndex(index); });
            mNodeCrispelsGrid->AddItem(item.Get());
            mNodeCrispelsGridItems.push_back(item);
        }
        mNodeCrispelsGrid->LayoutListContents();
        mNodeCrispelsGridFilled = true;
    }
    UpdateCrispelStatus();

    mSelectedOutfitmIndex = -1;
    mNodeOutfitGrid->DockInside(mNodeCrispels.Get(), ui2d::InnerDock::TopRight, gridSize);
    if (!mNodeOutfitGridFilled) {
        mNodeOutfitGrid->RemoveItems(true);
        mNodeOutfitGridItems.clear();
        mNodeOutfitGrid->UpdateSizes(gridSize, cCellSize);
        const int count = CountOfKind(Types::Outfit);
        for (int i = 0; i < count; ++i) {
            auto item = engine::Make<FUIOutfitItem>(i, false, false, [this](int index) { SelectOutfitIndex(index); });
            mNodeOutfitGrid->AddItem(item.Get());
            mNodeOutfitGridItems.push_back(item);
        }
        mNodeOutfitGrid->LayoutListContents();
        mNodeOutfitGridFilled = true;
    }
    UpdateOutfitStatus();
}

// ---- Status of the collection grids ----

bool FPageInventory::ShowCollectibleText(text::FLabel& details, int dbid) {
    const FProtoCollectible* proto =
        FApp::ProtoCollectibleManager ? FApp::ProtoCollectibleManager->GetProtoCollectibleByDBID(dbid) : nullptr;
    // An unknown id leaves the label with the text it had.
    if (!proto) return false;
    // Left to right this reads "Name: Details". For right-to-left languages the parts are swapped
    // and the space goes before the colon, giving "Details :Name".
    if (text::FLoc::IsRightToLeft)
        details.SetText(proto->Details() + " :" + proto->VisibleName());
    else
        details.SetText(proto->VisibleName() + ": " + proto->Details());
    return true;
}

void FPageInventory::UpdateFigurineStatus() {
    // Cell indexes start at 0, so -1 matches none: the general text stays and the loop marks no
    // cell as selected.
    if (mSelectedFigurineIndex == -1)
        mNodeFigurinesDetails->SetText(text::FLoc::GetString(std::string(cFigurinesDetails)));
    for (const auto& item : mNodeFigurinesGridItems) {
        const int dbid = cFigurineFirstDBID + item->Index;
        const bool selected = item->Index == mSelectedFigurineIndex;
        if (selected) ShowCollectibleText(*mNodeFigurinesDetails, dbid);
        item->UpdateStatus(Holds(dbid), selected);
    }
}

// Writes the general text into the shared label whenever no Crispel is selected, even if an outfit
// is. A caller that selects an outfit therefore has to run UpdateOutfitStatus after this.
void FPageInventory::UpdateCrispelStatus() {
    if (mSelectedCrispelIndex == -1)
        mNodeCrispelsDetails->SetText(text::FLoc::GetString(std::string(cCrispelsDetails)));
    for (const auto& item : mNodeCrispelsGridItems) {
        const int dbid = cCrispelFirstDBID + item->Index;
        const bool selected = item->Index == mSelectedCrispelIndex;
        if (selected) ShowCollectibleText(*mNodeCrispelsDetails, dbid);
        item->UpdateStatus(Holds(dbid), selected);
    }
}

void FPageInventory::UpdateOutfitStatus() {
    if (mSelectedOutfitmIndex == -1)
        mNodeCrispelsDetails->SetText(text::FLoc::GetString(std::string(cCrispelsDetails)));
    for (const auto& item : mNodeOutfitGridItems) {
        const int dbid = cOutfitFirstDBID + item->Index;
        // Looked up here, unlike in the other grids, because the outfit's name tells which
        // character it belongs to. Without a prototype the cell counts as not held and has an
        // empty owner.
        const FProtoCollectible* proto =
            FApp::ProtoCollectibleManager ? FApp::ProtoCollectibleManager->GetProtoCollectibleByDBID(dbid) : nullptr;
        const bool selected = item->Index == mSelectedOutfitmIndex;
        if (selected) ShowCollectibleText(*mNodeCrispelsDetails, dbid);
        const std::string owner = proto ? OutfitHandler::GetCharacterNameFromOutfitName(proto->Name()) : std::string();
        item->UpdateStatus(proto && Holds(dbid), selected, owner);
    }
}

// ---- Taps ----

void FPageInventory::SetMode(Modes mode) {
    // Every tab handler ends up here. A tap on the current tab is not filtered out: it plays the
    // sound and lays the tab out again, which empties the inventory details or drops a Crispel or
    // outfit selection.
    PlaySound(cTabSoundSet);
    mMode = mode;
    LayoutPage();
}

void FPageInventory::HandleInventoryButton(ui2d::FUIButton*, ui2d::FTouch) {
    SetMode(Modes::Inventory);
}

void FPageInventory::HandleHeartsButton(ui2d::FUIButton*, ui2d::FTouch) {
    SetMode(Modes::Hearts);
}

void FPageInventory::HandleFigurinesButton(ui2d::FUIButton*, ui2d::FTouch) {
    SetMode(Modes::Figurines);
}

void FPageInventory::HandleCrispelsButton(ui2d::FUIButton*, ui2d::FTouch) {
    SetMode(Modes::Crispels);
}

void FPageInventory::HandleNextButton(ui2d::FUIButton*, ui2d::FTouch) {
    // Steps along the enum's values, so Hearts (2) leads to Figurines (3). Crispels (4) wraps to
    // Inventory (1), passing over None (0).
    SetMode(mMode == Modes::Crispels ? Modes::Inventory : static_cast<Modes>(static_cast<int>(mMode) + 1));
}

void FPageInventory::HandlePrevButton(ui2d::FUIButton*, ui2d::FTouch) {
    // Inventory (1) wraps to Crispels (4), because one less would be None, which lays out no tab.
    SetMode(mMode == Modes::Inventory ? Modes::Crispels : static_cast<Modes>(static_cast<int>(mMode) - 1));
}

void FPageInventory::SelectInventoryItem(const std::string& details) {
    // Shown until the next layout, which shows the details kept since opening: none.
    mNodeInventoryDetails->SetText(details);
}

void FPageInventory::SelectFigurineIndex(int index) {
    // Figurines have a label of their own, so there is no other selection to clear. The update
    // goes through all cells and unmarks the former one as it marks the new one.
    mSelectedFigurineIndex = index;
    UpdateFigurineStatus();
}

void FPageInventory::SelectCrispelIndex(int index) {
    // The other grid is cleared first because its update, finding -1, writes the general text into
    // the shared label. The Crispel's update then replaces that with the chosen text; in the
    // reverse order the general text would remain.
    mSelectedOutfitmIndex = -1;
    UpdateOutfitStatus();
    mSelectedCrispelIndex = index;
    UpdateCrispelStatus();
}

void FPageInventory::SelectOutfitIndex(int index) {
    // Mirrors SelectCrispelIndex: the outfit's update has to run last for its text to stay in the
    // shared label.
    mSelectedCrispelIndex = -1;
    UpdateCrispelStatus();
    mSelectedOutfitmIndex = index;
    UpdateOutfitStatus();
}

// ---- Stage ----

void FPageInventory::HandleAddedToStage() {
    // Reset before the layout below, so a reopened page starts on the inventory tab whatever was
    // shown last. The outfit selection is cleared when the Crispels tab is laid out.
    mMode = Modes::Inventory;
    mSelectedInventoryItemDetails.clear();
    mSelectedFigurineIndex = -1;
    mSelectedCrispelIndex = -1;
    FPageMeridian::HandleAddedToStage();
    PlaySound(cOpenSoundSet);
    LayoutPage();
}

void FPageInventory::HandleRemovedFromStage() {
    FPageMeridian::HandleRemovedFromStage();
    PlaySound(cCloseSoundSet);
}

}  // namespace game
