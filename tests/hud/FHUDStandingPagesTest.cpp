/*
 * Checks that a HUD builds its own set of standing pages, under fixed names, and leaves its stack
 * empty. A second HUD is made beside the fixture's, and both go through the same list of names.
 * Two pages are then compared between the HUDs, to show that they are not shared.
 */
#include <gtest/gtest.h>

#include "hud/FPageBlackScreen.h"
#include "hud/FPageLoadingScreen.h"
#include "hud/HudFixture.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPageSaveSlots.h"

namespace hud_tests {
namespace {

class FHUDStandingPagesTest : public HudFixture {
protected:
    // The second HUD's object is released before the base fixture takes down what it runs on.
    void TearDown() override {
        mSecond = nullptr;
        HudFixture::TearDown();
    }

    /// Another HUD, as a profile change makes one.
    game::FHUD& MakeHud() {
        mSecond = engine::GameObject::Create("SecondHUD");
        auto* hud = mSecond->AddComponent<game::FHUD>();
        // A frame passes before the new HUD is handed out, so the tests read its pages after that
        // frame.
        StepOne();
        return *hud;
    }

    // Keeps the second HUD's object for the test; another MakeHud call would replace this
    // reference.
    engine::Ref<engine::GameObject> mSecond;
};

TEST_F(FHUDStandingPagesTest, EveryHudMakesItsOwnStandingPagesUnderTheirNamesAndPushesNone) {
    game::FHUD& first = Hud();
    game::FHUD& second = MakeHud();

    for (game::FHUD* hud : {&first, &second}) {
        // The title page is the main menu; the named pages are the ones the game's texts and tests look for.
        EXPECT_NE(dynamic_cast<game::FPageMeridianMainMenu*>(hud->PageMeridianMainMenu.Get()), nullptr);
        // Names need not follow the fields: PagePause is called "Pause" and PageMeridianMainMenu
        // "PageMainMenu". The pointers are plain, so the list holds only while its HUD keeps the
        // pages.
        const std::vector<std::pair<const game::FUIPage*, std::string>> named = {
            {hud->PageMeridianMainMenu.Get(), "PageMainMenu"},
            {hud->PageMeridianWorld.Get(), "PageMeridianWorld"},
            {hud->PageCharacterPicker.Get(), "PageCharacterPicker"},
            {hud->PageInventory.Get(), "PageInventory"},
            {hud->PagePause.Get(), "Pause"},
            {hud->PageBugReport.Get(), "PageBugReport"},
            {hud->PageWorldMap.Get(), "PageWorldMap"},
            {hud->PageSaveSlots.Get(), "PageSaveSlots"},
            {hud->PageDungeonComplete.Get(), "PageDungeonComplete"},
            {hud->PageGameModeChoice.Get(), "PageGameModeChoice"},
            {hud->PageTheaterWorld.Get(), "PageTheaterWorld"},
            {hud->PagePregameOptions.Get(), "PagePregameOptions"},
            {hud->PageAbout.Get(), "PageAbout"},
            {hud->PageLoadingScreen.Get(), "PageLoadingScreen"},
            {hud->PageBlackScreen.Get(), "PageBlackScreen"},
            {hud->PageSaveRecovery.Get(), "PageSaveRecovery"},
            {hud->PageKeyboard.Get(), "PageKeyboard"},
        };
        for (const auto& [page, name] : named) {
            // Stops the test on an empty page, since the next check reads through the pointer.
            ASSERT_NE(page, nullptr) << name;
            EXPECT_EQ(page->Name, name);
        }
        EXPECT_TRUE(hud->PageStack().empty());
    }
    EXPECT_NE(first.PageMeridianMainMenu.Get(), second.PageMeridianMainMenu.Get());
    EXPECT_NE(first.PageSaveSlots.Get(), second.PageSaveSlots.Get());
}

}  // namespace
}  // namespace hud_tests
