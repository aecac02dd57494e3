// Each page over the world drawn in the game's own art, kept in test-output/ for looking at.
#include <gtest/gtest.h>

#include "app/OutfitHandler.h"
#include "hud/SquarePage.h"
#include "hud/pages/FNodeCircleTimer.h"
#include "hud/pages/FNodeDialogBubble.h"
#include "hud/pages/FPageConversationDialog.h"
#include "hud/pages/FUIInventoryItems.h"
#include "hud/pages/InGamePagesFixture.h"

namespace hud_pages_tests {
namespace {

using testing_support::PixelsNear;

constexpr engine::Color32 cPlayColour{40, 120, 110, 255};
constexpr engine::Color32 cBrass{0x9C, 0x74, 0x33, 255};
/// The stage's origin is the screen's middle; the pictures' rows run from the bottom, as the stage's y does.
constexpr float cHalfWidth = 667.0f;
constexpr float cHalfHeight = 375.0f;

class InGamePagesPicturesTest : public InGamePagesFixture {
protected:
    void SetUp() override {
        InGamePagesFixture::SetUp();
        std::string collectibles = R"(<ProtoCollectible Name="Spyglass" Type="Tool" DBID="4"/>
            <ProtoCollectible Name="Outfit000" Type="Outfit" DBID="300"/>
            <ProtoCollectible Name="Outfit001" Type="Outfit" DBID="301"/>)";
        for (int i = 0; i < 12; ++i)
            collectibles += "<ProtoCollectible Name=\"Heart" + std::to_string(i) + "\" Type=\"HeartPiece\" DBID=\"" +
                            std::to_string(100 + i) + "\"/>";
        for (int i = 0; i < 3; ++i)
            collectibles += "<ProtoCollectible Name=\"Crispel" + std::to_string(i) + "\" Type=\"Crispel\" DBID=\"" +
                            std::to_string(200 + i) + "\"/>";
        LoadCollectibles(collectibles);
        LoadWeapons(R"(<ProtoWeapon Name="Sling" Prefab="P" AmmoResource="Rock"/>)");
        LoadUnits(R"(<ProtoUnit Name="Garrick" Prefab="P" Weapon="Sling"><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Bram" Prefab="P" Weapon="Sling"><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Orrin" Prefab="P" Weapon="Sling"><Tag Name="PlayerCharacter"/>
                <UnlockRequire Type="Flag" Flag="metOrrin"/></ProtoUnit>)");
        Stats->CollectibleNames = {"Spyglass", "Heart0", "Heart3", "Crispel1", "Outfit000"};
        game::OutfitHandler::AddOutfit("Garrick");
        UseGamesArt();
        // The play page's atlas holds the characters' weapon icons.
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/HUDAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Bilinear);
        // After the game's own table, which the language's loading replaces; the pages read them when pushed.
        menus_tests::LoadStrings(R"(<String name="Garrick.Name">Garrick</String>
            <String name="Garrick.Class">Lamplighter of the harbour</String>
            <String name="Garrick.Weapon">Sling: stones from the quay</String>
            <String name="Garrick.Upgrade">No upgrade yet</String>
            <String name="Tool.Spyglass.Label">Spyglass</String>)");
        mPlay = engine::Make<hud_tests::SquarePage>(
            "Play", engine::Color{cPlayColour.r / 255.0f, cPlayColour.g / 255.0f, cPlayColour.b / 255.0f, 1.0f});
        Hud().PushPage(mPlay.Get(), false, false);
    }
    void TearDown() override {
        game::OutfitHandler::Reset();
        mPlay = nullptr;
        InGamePagesFixture::TearDown();
    }
    /// Pixels of the frame's own panel: anything but the play page, greyed by half.
    static int PanelPixels(const testing_support::Pixels& pixels, int x0, int y0, int x1, int y1) {
        return (x1 - x0) * (y1 - y0) - PixelsNear(pixels, {20, 60, 55, 255}, x0, y0, x1, y1, 3);
    }
    engine::Ref<hud_tests::SquarePage> mPlay;
};

TEST_F(InGamePagesPicturesTest, TheWorldMapAndTheDungeonTally) {
    Hud().PushPage(Hud().PageWorldMap.Get(), false, false);
    StepFrames(2);
    const testing_support::Pixels map = Look("ingame_world_map");
    // The cover over the HUD's panel at the right is dark; the close button's brass sits at the top right.
    EXPECT_GT(PixelsNear(map, {0, 0, 0, 255}, 1130, 200, 1330, 400), 30000);
    EXPECT_GT(PixelsNear(map, {255, 255, 255, 255}, 1120, 0, 1334, 300), 50) << "the totals' white letters";
    Hud().PopPage(Hud().PageWorldMap.Get(), false);
    Wait(0.5);

    game::FPageDungeonComplete& tally = *Hud().PageDungeonComplete;
    tally.OverrideDungeonName = "The Drowned Cistern";
    Hud().PushPage(&tally, false, false);
    Wait(2.5);
    const testing_support::Pixels shown = Look("ingame_dungeon_complete");
    EXPECT_GT(PixelsNear(shown, {255, 0, 0, 255}, 0, 600, 1078, 750, 60), 100) << "the red name at the top";
}

TEST_F(InGamePagesPicturesTest, TheInventoryTabs) {
    game::FPageInventory& page = *Hud().PageInventory;
    Hud().PushPage(&page, false, false);
    StepFrames(2);
    const testing_support::Pixels satchel = Look("ingame_inventory_satchel");
    // The held tool shows its own picture, not the stand-in of a picture the atlases lack.
    auto& tool = static_cast<game::FUIInventoryItem&>(*page.ToolsSection()->GridItems().at(0));
    EXPECT_EQ(tool.Icon()->ElementName(), "Spyglass_ToolIcon.png");
    EXPECT_GT(PanelPixels(satchel, 100, 150, 1234, 600), 400000) << "the frame covers the middle";
    // Each section's title stands on a brass-rimmed name plate, not on a flat black box.
    for (game::FPageInventoryContainer* section :
         {page.ToolsSection(), page.AmmoSection(), page.UpgradesSection(), page.QuestItemsSection()}) {
        const engine::Rect plate = menus_tests::OnStage(*section->TitleBackground());
        const int x0 = static_cast<int>(plate.x + cHalfWidth), y0 = static_cast<int>(plate.y + cHalfHeight);
        EXPECT_GT(PixelsNear(satchel, cBrass, x0, y0, x0 + static_cast<int>(plate.width),
                             y0 + static_cast<int>(plate.height), 40),
                  100)
            << section->Name;
        // The plate crosses the frame's top edge and stops short of the slots' top.
        const engine::Rect frame = menus_tests::OnStage(*section);
        const engine::Rect grid = menus_tests::OnStage(*section->Grid());
        EXPECT_GT(plate.y + plate.height, frame.y + frame.height) << section->Name;
        EXPECT_LT(plate.y, frame.y + frame.height) << section->Name;
        EXPECT_GE(plate.y, grid.y + grid.height) << section->Name;
    }
    // Nor does a plate reach the slots of the section above it.
    EXPECT_LE(menus_tests::OnStage(*page.UpgradesSection()->TitleBackground()).YMax(),
              menus_tests::OnStage(*page.ToolsSection()->Grid()).y);
    EXPECT_LE(menus_tests::OnStage(*page.QuestItemsSection()->TitleBackground()).YMax(),
              menus_tests::OnStage(*page.UpgradesSection()->Grid()).y);
    TapNode(*page.TabButton(game::FPageInventory::Modes::Hearts));
    StepFrames(1);
    Look("ingame_inventory_hearts");
    TapNode(*page.TabButton(game::FPageInventory::Modes::Crispels));
    StepFrames(1);
    Look("ingame_inventory_crispels");
}

TEST_F(InGamePagesPicturesTest, TheCharacterPicker) {
    Hud().PushPage(Hud().PageCharacterPicker.Get(), false, false);
    StepFrames(2);
    const testing_support::Pixels picker = Look("ingame_character_picker");
    EXPECT_GT(PanelPixels(picker, 100, 150, 1234, 600), 400000);
}

TEST_F(InGamePagesPicturesTest, AConversationABubbleAndATimer) {
    auto conversation = engine::Make<game::FPageConversationDialog>("Conversation");
    conversation->SetupData(true, 0.0f, "HUDCoin.png", "Ada of the Lamps", engine::Color{1.0f, 0.78f, 0.35f, 1.0f},
                            "The harbour lamps went out at dusk. Will you help me light them?",
                            game::FPageConversationDialog::ConversationPlacements::Left, {});
    Hud().PushPage(conversation.Get(), true, false);
    menus_tests::LoadStrings(R"(<String name="Bubble.Hello">Mind the tide!</String>)");
    auto bubble = engine::Make<game::FNodeDialogBubble>("Bubble", "Bubble.Hello", nullptr);
    bubble->SetTabLocation(ui2d::OuterDock::Bottom, -80.0f, 8.0f, false, false);
    bubble->SetPosition({250.0f, -150.0f});
    mPlay->AddChild(bubble.Get());
    auto timer = engine::Make<game::FNodeCircleTimer>("Timer", engine::Vector2{96.0f, 96.0f}, "Spinner.png",
                                                      "HUDCoin.png", "DefaultStyle", 32.0f, true);
    timer->Setup(math::Fix64(10), [] { return math::Fix64(7); });
    timer->SetPosition({-500.0f, -250.0f});
    mPlay->AddChild(timer.Get());
    Wait(1.0);
    const testing_support::Pixels pixels = Look("ingame_conversation");
    EXPECT_GT(
        PixelsNear(pixels, {244, 241, 232, 255}, 667 + 250 - 200, 375 - 150 - 60, 667 + 250 + 200, 375 - 150 + 60, 12),
        2000)
        << "the bubble's paper below the panel";
}

}  // namespace
}  // namespace hud_pages_tests
