#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

class FHUDStandingPagesTest : public HudFixture {
protected:
    void TearDown() override {
        mSecond = nullptr;
        game::FHUD::ClearStandingPages();
        HudFixture::TearDown();
    }

    void Add(int place, const std::string& name) {
        game::FHUD::AddStandingPage(place, name, [this, name] { return engine::Ref<game::FUIPage>(Page(name)); });
    }

    /// A HUD made after the makers were added, as a profile change makes one.
    game::FHUD& MakeHud() {
        mSecond = engine::GameObject::Create("SecondHUD");
        auto* hud = mSecond->AddComponent<game::FHUD>();
        StepOne();
        return *hud;
    }

    static std::string Names(const game::FHUD& hud) {
        std::string names;
        for (const auto& [name, page] : hud.StandingPages()) names += (names.empty() ? "" : " ") + name;
        return names;
    }

    engine::Ref<engine::GameObject> mSecond;
};

TEST_F(FHUDStandingPagesTest, PagesAreMadeInTheOrderOfTheirPlacesAroundTheBuiltInOnes) {
    Add(16, "PageSaveRecovery");
    Add(game::FHUD::cPlaceWorld, "PageMeridianWorld");
    Add(game::FHUD::cPlaceMainMenu, "PageMainMenu");
    Add(8, "PageSaveSlots");
    game::FHUD& hud = MakeHud();

    EXPECT_EQ(Names(hud),
              "PageMainMenu PageMeridianWorld PageSaveSlots PageLoadingScreen PageBlackScreen PageSaveRecovery");
    EXPECT_EQ(hud.PageMeridianMainMenu.Get(), hud.StandingPage("PageMainMenu"));
    EXPECT_EQ(hud.PageMeridianWorld.Get(), hud.StandingPage("PageMeridianWorld"));
    EXPECT_EQ(hud.StandingPage("PageBlackScreen"), hud.PageBlackScreen.Get());
    EXPECT_EQ(hud.StandingPage("PageKeyboard"), nullptr);
    // Laid out as they are made; none is pushed.
    EXPECT_EQ(static_cast<TestPage*>(hud.StandingPage("PageSaveSlots"))->layouts, 1);
    EXPECT_TRUE(hud.PageStack().empty());
}

TEST_F(FHUDStandingPagesTest, AddingANameAgainMovesItAndAFailedMakerIsReported) {
    Add(3, "PageCharacterPicker");
    Add(20, "PageCharacterPicker");
    game::FHUD::AddStandingPage(game::FHUD::cPlaceMainMenu, "PageMainMenu", [] { return nullptr; });
    FLogLines log;
    game::FHUD& hud = MakeHud();

    EXPECT_EQ(Names(hud), "PageLoadingScreen PageBlackScreen PageCharacterPicker");
    // The title the HUD makes itself stays the main menu.
    EXPECT_NE(dynamic_cast<game::FPageMeridianMainMenu*>(hud.PageMeridianMainMenu.Get()), nullptr);
    EXPECT_EQ(log.CountContaining("The standing page 'PageMainMenu' could not be made"), 1u);
}

}  // namespace
}  // namespace hud_tests
