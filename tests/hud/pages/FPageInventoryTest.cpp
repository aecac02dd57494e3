/*
 * Opens the inventory page over a small set of collectibles, weapons and units, and checks what
 * each tab shows for things held, not held and locked. The fixture fills the tables first and then
 * names what the player holds, so a cell's state follows from comparing the two. Tests move
 * between tabs by tapping, since the page renews its contents when a tab is visited. The page
 * belongs to the HUD and is reused on reopening, so state left from an earlier visit can be tested
 * for.
 */
#include "hud/pages/FPageInventory.h"

#include <gtest/gtest.h>

#include "app/OutfitHandler.h"
#include "hud/FUI.h"
#include "hud/pages/InGamePagesFixture.h"

namespace hud_pages_tests {
namespace {

using game::FPageInventory;
using Modes = FPageInventory::Modes;

// Figurines, Crispels and outfits come in pairs so that one of each can be held and the other
// missing. There is no quest item, which is why that section is expected to be empty.
constexpr const char* cCollectibles = R"(
    <ProtoCollectible Name="Hammer" Type="Tool" DBID="4"/>
    <ProtoCollectible Name="Lens" Type="CharacterUpgrade" DBID="5"/>
    <ProtoCollectible Name="Fig0" Type="Figurine" DBID="0"/>
    <ProtoCollectible Name="Fig1" Type="Figurine" DBID="1"/>
    <ProtoCollectible Name="Crispel0" Type="Crispel" DBID="200"/>
    <ProtoCollectible Name="Crispel1" Type="Crispel" DBID="201"/>
    <ProtoCollectible Name="Outfit000" Type="Outfit" DBID="300"/>
    <ProtoCollectible Name="Outfit001" Type="Outfit" DBID="301"/>)";

class FPageInventoryTest : public InGamePagesFixture {
protected:
    void SetUp() override {
        InGamePagesFixture::SetUp();
        std::string hearts;
        // Gives Heart0 to Heart11 the ids 100 to 111, clear of the ids used in the fixed list.
        for (int i = 0; i < 12; ++i)
            hearts += "<ProtoCollectible Name=\"Heart" + std::to_string(i) + "\" Type=\"HeartPiece\" DBID=\"" +
                      std::to_string(100 + i) + "\"/>";
        LoadCollectibles(cCollectibles + hearts);
        // Only the sling names an ammunition resource. The fists lack one so that their owner can
        // be left out of the ammunition section.
        LoadWeapons(R"(<ProtoWeapon Name="Sling" Prefab="P" AmmoResource="Rock"/>
            <ProtoWeapon Name="Fists" Prefab="P"/>)");
        LoadUnits(R"(<ProtoUnit Name="Garrick" Prefab="P" Weapon="Sling"><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Bram" Prefab="P" Weapon="Sling"><Tag Name="PlayerCharacter"/>
                <UnlockRequire Type="Flag" Flag="metBram"/></ProtoUnit>
            <ProtoUnit Name="Tamsin" Prefab="P" Weapon="Fists"><Tag Name="PlayerCharacter"/></ProtoUnit>)");
        menus_tests::LoadStrings(R"(<String name="Tool.Hammer.Details">Knocks on walls.</String>
            <String name="Tool.Hammer.Label">Hammer</String>
            <String name="Garrick.Ammo.Details">Pebbles for the sling.</String>
            <String name="Collectible.Crispel1.Name">Blue Crispel</String>
            <String name="Collectible.Crispel1.Details">From the cistern.</String>
            <String name="Inventory.Crispels.Details">Crispels and coats.</String>)");
        UseFlatArt();
        // This must follow the base SetUp, which creates the statistics. Names missing from the
        // list, such as Crispel0, Outfit001 and Heart1, are in the tables but count as not found.
        Stats->CollectibleNames = {"Hammer", "Lens", "Fig0", "Crispel1", "Outfit000", "Heart0", "Heart3"};
    }
    void TearDown() override {
        game::OutfitHandler::Reset();
        InGamePagesFixture::TearDown();
    }
    FPageInventory& Open() {
        FPageInventory& page = *Hud().PageInventory;
        Hud().PushPage(&page, false, false);
        StepFrames(2);
        return page;
    }
    // A bad index throws from at() instead of reading past the end; a negative one becomes a huge
    // unsigned value and throws as well.
    template <class Item>
    static Item& Cell(const std::vector<engine::Ref<Item>>& items, int index) {
        return *items.at(static_cast<std::size_t>(index));
    }
};

TEST_F(FPageInventoryTest, OpeningShowsTheSatchelAndOnlyTheOpenTabIsRed) {
    FPageInventory& page = Open();
    const auto red = game::FUI::Colors::Red();
    // The page opens on Inventory, so that tab comes last: each tap then makes a real change of
    // tab, and the loop also covers the return to the first one.
    for (const Modes mode : {Modes::Hearts, Modes::Figurines, Modes::Crispels, Modes::Inventory}) {
        TapNode(*page.TabButton(mode));
        ASSERT_EQ(page.Mode(), mode);
        for (const Modes other : {Modes::Inventory, Modes::Hearts, Modes::Figurines, Modes::Crispels}) {
            const bool open = other == mode;
            EXPECT_EQ(page.TabButton(other)->Label()->Color() == red, open)
                << static_cast<int>(other) << " while " << static_cast<int>(mode) << " is open";
        }
    }
    // The page is closed with Figurines open, so finding Inventory after reopening shows that
    // opening resets the tab rather than remembering it.
    TapNode(*page.TabButton(Modes::Figurines));
    Hud().PopPage(&page, false);
    StepFrames(1);
    Open();
    EXPECT_EQ(page.Mode(), Modes::Inventory);
}

TEST_F(FPageInventoryTest, TheSatchelShowsWhatIsHeldAndATappedItemsTextUntilTheNextTab) {
    FPageInventory& page = Open();
    ASSERT_EQ(page.ToolsSection()->GridItems().size(), 1u);
    ASSERT_EQ(page.UpgradesSection()->GridItems().size(), 1u);
    EXPECT_TRUE(page.QuestItemsSection()->GridItems().empty());

    // Garrick's sling shot shows; Bram is still locked and Tamsin's fists take no ammunition.
    const auto& ammo = page.AmmoSection()->GridItems();
    ASSERT_EQ(ammo.size(), 2u);
    // The grid hands out a more general item type and static_cast checks nothing at run time, so
    // these casts hold only while the section is filled with FUIInventoryItem cells. The cells
    // follow the order of the unit table, Garrick before Bram.
    auto& garrick = static_cast<game::FUIInventoryItem&>(*ammo[0]);
    auto& bram = static_cast<game::FUIInventoryItem&>(*ammo[1]);
    EXPECT_EQ(garrick.Label()->Text(), std::to_string(Stats->GetAmmoAmount("Rock")));
    EXPECT_EQ(garrick.Details, "Pebbles for the sling.");
    EXPECT_EQ(bram.Label()->Text(), "");
    EXPECT_EQ(bram.Details, "");

    TapNode(bram);
    EXPECT_EQ(page.InventoryDetails()->Text(), "") << "a locked character's cell shows nothing";
    TapNode(*page.ToolsSection()->GridItems()[0]);
    EXPECT_EQ(page.InventoryDetails()->Text(), "Knocks on walls.");
    // The hammer's text is still showing here; going to another tab and back must clear it.
    TapNode(*page.TabButton(Modes::Figurines));
    TapNode(*page.TabButton(Modes::Inventory));
    EXPECT_EQ(page.InventoryDetails()->Text(), "");
}

// A name over the picture hides both; each item of a row keeps one size of picture, whether it has a text or not.
TEST_F(FPageInventoryTest, AnItemsTextStandsUnderItsIconInsideTheCell) {
    FPageInventory& page = Open();
    auto& tool = static_cast<game::FUIInventoryItem&>(*page.ToolsSection()->GridItems().at(0));
    // Bram's locked cell has an empty label, which makes it the counterpart to the labelled hammer
    // when the picture heights are compared below.
    auto& locked = static_cast<game::FUIInventoryItem&>(*page.AmmoSection()->GridItems().at(1));
    ASSERT_FALSE(tool.Label()->Text().empty());
    const engine::Rect cell = menus_tests::OnStage(tool);
    const engine::Rect icon = menus_tests::OnStage(*tool.Icon());
    const engine::Rect label = menus_tests::OnStage(*tool.Label());
    // The stage's y grows upwards, so a label below the picture has its top edge, YMax, at or
    // under the picture's y.
    EXPECT_LE(label.YMax(), icon.y) << "the text is below the picture";
    EXPECT_GE(label.y, cell.y);
    EXPECT_GE(icon.x, cell.x);
    EXPECT_LE(icon.XMax(), cell.XMax());
    EXPECT_LE(icon.YMax(), cell.YMax());
    EXPECT_FLOAT_EQ(icon.width, icon.height) << "a square picture in a square cell";
    EXPECT_FLOAT_EQ(menus_tests::OnStage(*locked.Icon()).height, icon.height);
}

TEST_F(FPageInventoryTest, HeartPiecesFoundShowTheirPictureAndTheRestTheirNumbers) {
    FPageInventory& page = Open();
    TapNode(*page.TabButton(Modes::Hearts));
    ASSERT_EQ(page.HeartItems().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const game::FUIHeartPieceItem& cell = Cell(page.HeartItems(), i);
        // These two indices mirror Heart0 and Heart3 in the held list and must change along with
        // it.
        const bool found = i == 0 || i == 3;
        EXPECT_EQ(cell.Icon()->Visible(), found) << i;
        EXPECT_EQ(cell.Label()->Visible(), !found) << i;
        // The number counts from one and is set even where the picture hides it: cell 3 reads "4"
        // although its label is not visible.
        EXPECT_EQ(cell.Label()->Text(), std::to_string(i + 1));
    }
    // Found later, shown at the next visit of the tab.
    Stats->CollectibleNames.push_back("Heart7");
    // Changing the statistics alone is not expected to alter an open tab, so the test leaves
    // Hearts and returns. The cell is then fetched again, because a page may replace its cells.
    TapNode(*page.TabButton(Modes::Inventory));
    TapNode(*page.TabButton(Modes::Hearts));
    EXPECT_TRUE(Cell(page.HeartItems(), 7).Icon()->Visible());
}

TEST_F(FPageInventoryTest, OneCellOfTheCrispelsAndOutfitsIsSelectedAtATime) {
    FPageInventory& page = Open();
    TapNode(*page.TabButton(Modes::Crispels));
    ASSERT_EQ(page.CrispelItems().size(), 2u);
    ASSERT_EQ(page.OutfitItems().size(), 2u);
    EXPECT_EQ(page.CrispelsDetails()->Text(), "Crispels and coats.");

    // Crispel0 is in the table but not held, so the tap leaves the index at -1, the value for no
    // selection.
    TapNode(Cell(page.CrispelItems(), 0));
    EXPECT_EQ(page.SelectedCrispelIndex(), -1) << "a Crispel not found cannot be chosen";
    TapNode(Cell(page.OutfitItems(), 0));
    EXPECT_EQ(page.SelectedOutfitIndex(), 0);
    EXPECT_TRUE(Cell(page.OutfitItems(), 0).Selected);

    // Crispels and outfits share one selection across two lists: choosing Crispel1 must set its
    // own index and also clear the outfit's index and its cell's Selected mark.
    TapNode(Cell(page.CrispelItems(), 1));
    EXPECT_EQ(page.SelectedCrispelIndex(), 1);
    EXPECT_EQ(page.SelectedOutfitIndex(), -1);
    EXPECT_FALSE(Cell(page.OutfitItems(), 0).Selected);
    EXPECT_TRUE(Cell(page.CrispelItems(), 1).Selected);
    // The details join the name and the text of the chosen item with a colon, replacing the tab's
    // general text.
    EXPECT_EQ(page.CrispelsDetails()->Text(), "Blue Crispel: From the cistern.");
}

}  // namespace
}  // namespace hud_pages_tests
