// The title and the menu pages drawn in the game's own art, fonts, colours and strings, as the build lays them out,
// at the screen sizes the game is played at. The pictures are saved under the build's test-output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MenuPagesFixture.h"
#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "data/FProtoCollectibleManager.h"
#include "hud/FHUD.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "menus/pages/FPageGenericError.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPagePregameOptions.h"
#include "menus/pages/FPageSaveRecovery.h"
#include "menus/pages/FPageSaveSlots.h"
#include "menus/pages/FPageStringPicker.h"
#include "menus/pages/FStringPickerEntry.h"
#include "menus/pages/PageStageFixture.h"
#include "services/relay/FPluginRelay.h"
#include "support/PixelCapture.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FScreen.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"

namespace menus_tests {
namespace {

using testing_support::Pixels;
using SaveTypes = game::FPlayerStats::SaveTypes;

// Frames stepped to get past the title's intro. The first test asserts that the intro is over
// after 60 + 330 = 390 frames, while the banner test steps just these 330, so a longer intro needs
// a larger number here.
constexpr int cIntroFrames = 330;

// Runs its tests once for each screen size in the suite below; the parameter sets the display size
// and also ends the names of the saved pictures. The app-wide objects the pages rely on are built
// by hand in SetUp and taken down again in TearDown.
class MenuPicturesTest : public text::LabelStageFixture, public testing::WithParamInterface<engine::Vector2Int> {
protected:
    engine::Vector2Int DisplaySize() const override { return GetParam(); }

    // Works from the bottom up: asset folder and empty caches, then atlases, fonts, colours and
    // strings, then the player's data, and the HUD last, so that its pages find the rest in place.
    void SetUp() override {
        LabelStageFixture::SetUp();
        ui2d::RegisterNodeTweenProperties();
        anim::FNodeActionList::Install();
        // An unset variable and an empty one are treated alike: both fall back to "assets" under
        // the working directory, so without the variable the tests depend on where they are
        // started.
        const char* named = std::getenv("MERIDIAN_ASSETS");
        engine::Resources::SetAssetsFolder(named && *named ? std::filesystem::path(named)
                                                           : std::filesystem::current_path() / "assets");
        // Cleared after the folder changes, so that nothing loaded from another test's folder is
        // handed out under the same name.
        engine::Resources::ClearCache();
        ui2d::FAtlasManager::ResetShared();
        text::FFont::ResetStatics();
        text::FTextHost::Reset();
        ui2d::FAtlasManager::InstallTextHost();
        text::FLabel::InstallTextHost();
        for (const char* atlas : {"Atlases/UIAtlas", "Atlases/MainMenuAtlas"})
            ui2d::FAtlasManager::Shared().LoadAtlas(atlas, ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                    engine::FilterMode::Point);
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so
        // TearDown has to cope with members and app-wide pointers that were not set yet.
        ASSERT_TRUE(ui2d::FAtlasManager::Shared().LoadFonts());
        ui2d::FColorNames::AddColorsXml("Data/ColorNames");
        text::FLoc::SetLocaleAndLanguage("en", "en");
        game::FApp::PlayerStats = std::make_unique<game::FPlayerStats>();
        game::FApp::PlayerStats->Init();
        game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
        game::FApp::PlayerData->HasCheckedForLostSaves = true;
        game::FApp::ProtoCollectibleManager = std::make_unique<game::FProtoCollectibleManager>();
        // The names A, B and C are the ones Slot() puts into a save's collectibles, so the two
        // lists have to change together.
        game::FApp::ProtoCollectibleManager->LoadXml(core::FCoreUtil::LoadXmlString(
            "<ProtoCollectibles><ProtoCollectible Name='A' DBID='0'/><ProtoCollectible Name='B' DBID='1'/>"
            "<ProtoCollectible Name='C' DBID='2'/></ProtoCollectibles>"));
        game::FPluginRelay::Init();
        // The path is copied into the lambda as a string, so the callback does not refer to this
        // fixture. It is still app-wide state and is cleared in TearDown, before the temporary
        // folder goes.
        core::FCoreServices::PersistentDataPath = [folder = mData.Path().string()] { return folder; };
        mHudObject = engine::GameObject::Create("HUD");
        // The HUD is a component of mHudObject, which is why the fixture holds on to that object
        // for as long as the app-wide pointer is in use.
        game::FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepFrames(1);
    }
    // Undoes what SetUp put into static state, which would otherwise reach the next test in the
    // same process. The app-wide HUD pointer is cleared before the object behind it is let go, and
    // the base fixture is torn down last.
    void TearDown() override {
        game::FApp::HUD = nullptr;
        game::FApp::PlayerStats.reset();
        game::FApp::PlayerData.reset();
        game::FApp::ProtoCollectibleManager.reset();
        game::FPluginRelay::Reset();
        core::FCoreServices::PersistentDataPath = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        mHudObject = nullptr;
        ui2d::FNode::SetActionListMaker({});
        LabelStageFixture::TearDown();
    }
    game::FHUD& Hud() { return *game::FApp::HUD; }
    std::string Size() const { return std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y); }
    /// Saves the frame; the picture's name tells the page and the screen size.
    Pixels Save(const std::string& page) {
        // One capture serves both the file and the caller, so a check on the returned pixels
        // speaks of exactly the picture that was saved.
        const Pixels pixels = Frame();
        testing_support::SavePng(pixels, "menus_" + page + "_" + Size());
        return pixels;
    }
    // Adds a save of the given type to the app's player stats, makes it current, fills it and
    // stores it. Call it before the page that lists the saves is shown.
    static void Slot(SaveTypes type, int held, double seconds) {
        game::FPlayerStats& stats = *game::FApp::PlayerStats;
        stats.AddSaveSlot(static_cast<int>(type));
        // Takes the last index as the new slot, which relies on AddSaveSlot putting it at the end.
        const int slot = static_cast<int>(stats.SavedPlayerStates().size()) - 1;
        stats.SwitchSaveSlot(slot);
        const char* names[] = {"A", "B", "C"};
        // The array has three names, so held must be between 0 and 3.
        for (int i = 0; i < held; ++i) stats.CurrentPlayerState()->Collectibles.push_back(names[i]);
        stats.SetTotalGameTime(seconds);
        // The coins depend on the slot's index, 17 for index 0 and 34 for index 1, so that the
        // saves can be told apart in a picture.
        stats.SetCoins(17 * (slot + 1));
        // Comes last, so that the collectibles, time and coins set above are part of what is
        // saved.
        stats.SavePlayerState(nullptr, false);
    }
    /// Pixels not near the given colour in a rectangle of the picture.
    static int PixelsUnlike(const Pixels& pixels, engine::Color32 colour, int x0, int y0, int x1, int y1) {
        // The rectangle leaves out x1 and y1, and nothing clips it, so the caller keeps it inside
        // the picture.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!testing_support::ColorsNear(pixels.At(x, y), colour, 24)) ++count;
        return count;
    }

    engine::Ref<engine::GameObject> mHudObject;
    testing_support::TempFolder mData{"pictures"};
};

TEST_P(MenuPicturesTest, TheTitleMidFlightAndAfterItsIntro) {
    auto& title = static_cast<game::FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu);
    Hud().PushPage(&title, false, false);
    StepFrames(60);
    Save("title_flight");
    StepFrames(cIntroFrames);
    ASSERT_TRUE(title.IntroFinished());
    // Shown with its start button lit.
    while (!title.NewGameButton()->Visible()) StepFrames(1);
    const Pixels pixels = Save("title");
    const int w = GetParam().x, h = GetParam().y;
    // The lighthouse picture fills the screen: its middle is not a black backdrop.
    EXPECT_GT(PixelsUnlike(pixels, {0, 0, 0, 255}, w / 2 - 50, h / 2 - 50, w / 2 + 50, h / 2 + 50), 5000);
}

TEST_P(MenuPicturesTest, TheMenusOverTheTitle) {
    // The two saves differ in type, collectibles and time played: 4000 seconds is 1:06:40 and 65
    // seconds is 1:05, which puts one time above an hour and one below it in the picture.
    Slot(SaveTypes::NORMAL, 1, 4000.0);
    Slot(SaveTypes::CLASSIC, 2, 65.0);
    auto& title = static_cast<game::FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu);
    Hud().PushPage(&title, false, false);
    StepFrames(2);
    // Cuts the intro short instead of stepping through its several hundred frames.
    title.TryClearIntro();
    for (game::FUIPage* page : std::initializer_list<game::FUIPage*>{
             Hud().PageGameModeChoice.Get(), Hud().PagePregameOptions.Get(), Hud().PageSaveSlots.Get()}) {
        // A page gets 30 frames to settle, is saved under its own name and is then removed, so
        // that the next one is drawn over the title and not over this page. Two pages with the
        // same name would overwrite each other's picture.
        Hud().PushPage(page, true, false);
        StepFrames(30);
        Save(page->Name);
        Hud().RemovePage(page);
    }

    // Two separate stats objects stand for two save files, one with a normal and a classic slot
    // and one with a single classic slot; the app's own stats are left alone. Both files have to
    // be written before they are gathered below.
    game::FPlayerStats legacy, shared;
    AddStoredSlot(legacy, SaveTypes::NORMAL, 1);
    AddStoredSlot(legacy, SaveTypes::CLASSIC, 3);
    AddStoredSlot(shared, SaveTypes::CLASSIC, 2);
    WritePlayerData("PlayerData.xml", legacy);
    WritePlayerData(game::FPlayerData::DefaultFilename(), shared);
    const auto files = game::FPlayerData::DebugLoadAllSavedPlayerData(true);
    Hud().PushPage(Hud().PageSaveRecovery.Get(), true, false);
    Hud().PageSaveRecovery->UpdateSaves(files);
    StepFrames(30);
    Save("PageSaveRecovery");
}

TEST_P(MenuPicturesTest, ThePickerAndTheErrorBannerOverTheTitle) {
    Hud().PushPage(Hud().PageMeridianMainMenu.Get(), false, false);
    StepFrames(cIntroFrames);
    auto banner = engine::Make<game::FPageGenericError>();
    banner->TurnOnError("The lamp oil has run out.");
    StepFrames(20);
    const Pixels withBanner = Save("error_banner");
    // The band is dark: a point just inside its left end, half way up, in pixels from the bottom left.
    const engine::Rect band = OnStage(*banner->ErrorBackground());
    // Stage positions are in points from the centre of the screen, so half the size is added to
    // count from the bottom left before scaling to pixels. With 1334 points across 1334 pixels, a
    // band starting at -667 gives x = -667 + 6 + 667 = 6. The scale comes from the width and is
    // used for the height too.
    const engine::Vector2 points = ui2d::Tessera::Screen()->Size();
    const float toPixels = static_cast<float>(GetParam().x) / points.x;
    const int x = static_cast<int>((band.x + 6.0f + points.x / 2.0f) * toPixels);
    const int y = static_cast<int>((band.y + band.height / 2.0f + points.y / 2.0f) * toPixels);
    // The tolerance of 96 takes a dark shade as well as pure black.
    EXPECT_TRUE(testing_support::ColorsNear(withBanner.At(x, y), engine::Color32{0, 0, 0, 255}, 96));
    // It hides nothing the player needs: "Light the Lamp" stands clear above it.
    const engine::Rect start =
        OnStage(*static_cast<game::FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu).NewGameButton());
    // Heights grow upwards, so the button's bottom edge may touch the band's top edge but not go
    // below it.
    EXPECT_GE(start.y, band.y + band.height);
    // Turned off first, so that the banner does not show in the picker's picture.
    banner->TurnOffError();

    engine::Ref<game::FPageStringPicker> picker = game::FHUD::StartStringPicker();
    picker->AddChoice("Town", "Vesper", "Where the lamps are lit first.", "ButtonClose.png");
    picker->AddChoice("Cave", "The Under-Wick", "Dark, and not yet open.", "", false);
    // Chooses by the key given first to AddChoice, not by the title "Vesper" that goes with it.
    picker->SetCurrentChoice("Town");
    Hud().FinishStringPicker(*picker);
    StepFrames(30);
    Save("string_picker");
    // Two added choices leave three entries, so the indices do not match the order of the
    // AddChoice calls. The fatal check keeps entry 1 from being read out of a list that is too
    // short.
    ASSERT_EQ(picker->Entries().size(), 3u);
    EXPECT_TRUE(picker->Entries()[1]->Icon()->Visible());
}

// The sizes cover quite different shapes: about 16:9, 4:3 and 20:9.
INSTANTIATE_TEST_SUITE_P(Screens, MenuPicturesTest,
                         testing::Values(engine::Vector2Int{1334, 750}, engine::Vector2Int{1024, 768},
                                         engine::Vector2Int{2400, 1080}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // size is joined with an "x", the same form the picture names use.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace menus_tests
