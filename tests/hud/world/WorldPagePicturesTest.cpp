#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "core/FXmlElement.h"
#include "data/FDataText.h"
#include "data/FDialogueLine.h"
#include "data/FProtoWeaponManager.h"
#include "engine/resources/Resources.h"
#include "hud/world/WorldPageFixture.h"
#include "support/AtlasFiles.h"
#include "support/GameInterfaceArt.h"
#include "support/PixelCapture.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "world/FWorld.h"

namespace game {
namespace {

using testing_support::Pixels;

/// The room's picture: 10 x 6 tiles of 32 pixels in one colour that nothing else on the page uses.
constexpr engine::Color32 cRoomColor{40, 170, 150, 255};
constexpr int cRoomPicturePixels[] = {320, 192};

/// The play page over a loaded world, drawn in the game's own interface art, fonts and colours.
class WorldPagePicturesTest : public hud_world_tests::WorldPageFixture {
protected:
    WorldPagePicturesTest() { WithDisplay = true; }
    void SetUp() override {
        WorldPageFixture::SetUp();
        testing_support::UseGameInterfaceArt();
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/HUDAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        // The world's map and prototypes are the test's own.
        engine::Resources::SetAssetsFolder(AssetsFolder());
        engine::Resources::ClearCache();
        testing_support::WritePicture(AssetsFolder() / "Worlds/Tiny/Room_0.png", cRoomPicturePixels[0],
                                      cRoomPicturePixels[1], cRoomColor);
        FDataText::LookUpQuietly = [](std::string_view id) {
            static const std::map<std::string, std::string, std::less<>> texts = {
                {"Lines.Quay", "The lamps are lit along the quay. Mind the water, it runs deep tonight."},
                {"Tobren", "Tobren"}};
            const auto found = texts.find(id);
            return found != texts.end() ? found->second : std::string(id);
        };
        RemakeHud();
    }
    void TearDown() override {
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        WorldPageFixture::TearDown();
    }
    FWorld* LoadTobrensWorld() {
        WriteData("ProtoWeapons", R"(<ProtoWeapon Name="BasicMelee" Prefab="Unit"/>
            <ProtoWeapon Name="Chillbar" Prefab="Unit" AmmoResource="Honey"/>)");
        FApp::ProtoWeaponManager = FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
        Prototypes = R"(<ProtoUnit Name="Tobren" Prefab="Unit" Visual="Unit" AI="Recorder" Weapon="BasicMelee">
                <Tag Name="PlayerCharacter"/><AlternateWeapon Name="Chillbar"/></ProtoUnit>)";
        FWorld* world = LoadRoom();
        if (!world) return nullptr;
        world->SetPlayerCharacter("Tobren", true);
        FApp::PlayerStats->SetCurrentCharacter("Tobren");
        FApp::PlayerStats->SetLastCharacter("Garrick");
        FApp::PlayerStats->SetHoney(12);
        FPlayerState& state = *FApp::PlayerStats->CurrentPlayerState();
        state.Coins = 128;
        state.KeyCards = 3;
        state.Health = 3;
        state.MaxHealth = 5;
        FApp::PlayerStats->StatsUpdatedAction.Raise(state);
        return world;
    }
    const FDialogueLine* Line() {
        core::FXmlElement document = core::FXmlElement::NewDocument();
        EXPECT_TRUE(document.Document().load_string("<Line Text='Lines.Quay' Speaker='Tobren'/>"));
        mLine = std::make_unique<FDialogueLine>();
        EXPECT_TRUE(mLine->LoadXml(document.Wrap(document.Document().document_element())));
        return mLine.get();
    }
    Pixels Frame() {
        return testing_support::CaptureFrame([&] { StepOne(); });
    }
    /// Pixels in the rectangle (from the bottom left) that are not near black.
    static int Lit(const Pixels& pixels, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color32 c = pixels.At(x, y);
                if (c.r > 40 || c.g > 40 || c.b > 40) ++lit;
            }
        return lit;
    }

    /// Pixels in the rectangle that show the room's picture.
    static int OfTheRoom(const Pixels& pixels, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color32 c = pixels.At(x, y);
                if (std::abs(c.r - cRoomColor.r) < 8 && std::abs(c.g - cRoomColor.g) < 8 &&
                    std::abs(c.b - cRoomColor.b) < 8)
                    ++count;
            }
        return count;
    }

    std::unique_ptr<FDialogueLine> mLine;
};

TEST_F(WorldPagePicturesTest, ThePanelTheBossBarAndADialogueOverTheWorld) {
    ASSERT_NE(LoadTobrensWorld(), nullptr);
    Page().ShowBossHealth(true);
    Page().SetBossName("The Warden");
    Page().SetBossHealth(6, 10);
    Page().DisplayDialogue({Line()}, Player(), FPageMeridianWorld::DialoguePlacement::BOTTOM);
    StepGameSeconds(3.0f);
    const Pixels pixels = Frame();

    testing_support::SavePng(pixels, "world_page");

    const int panelLeft = static_cast<int>(1334.0f * FWorld::cWidescreenCameraFactor.x) + 1;
    // The panel's buttons and counts, on its black backdrop.
    EXPECT_GT(Lit(pixels, panelLeft, 0, 1334, 750), 20000);
    // The dialogue box in the world area's lower part, and the boss bar at the top of it.
    EXPECT_GT(Lit(pixels, 100, 60, 1000, 400), 100000);
    EXPECT_GT(Lit(pixels, 300, 680, 800, 742), 10000);
    // The room's picture fills the world area around the player, above the dialogue and below the bar: the
    // camera stands behind the world's plane, and the room the player is in is not covered.
    EXPECT_GT(OfTheRoom(pixels, 150, 420, 950, 640), 150000);
}

}  // namespace
}  // namespace game
