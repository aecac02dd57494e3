// A desktop's sign-in changing the profile while the title page shows: the new profile's title page comes.
#include <gtest/gtest.h>

#include <memory>

#include "app/FApp.h"
#include "hardening/ProgramTest.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "services/relay/FPluginRelay.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "support/GameProgram.h"

namespace hardening_tests {
namespace {

using testing_support::GameProgram;

class ProfileChangeAtTheTitleTest : public ProgramTest {};

TEST_F(ProfileChangeAtTheTitleTest, TheNewProfilesTitlePageComes) {
    ASSERT_TRUE(StartAtTheTitle());
    game::HalcyonSdk::HalcyonProfile next;
    next.playerProfileId = "second";
    next.loggingId = "second";
    next.locale = game::HalcyonSdk::Locale{"en", "US", ""};
    // The new state comes first and the old one second; CurrentProfile() is read while the
    // argument is built, so it still gives the outgoing profile.
    game::FApp::HalcyonSdkManager().OnUserStateChange({next, game::FApp::HalcyonSdkManager().CurrentProfile()});
    // The title page was already on top before the change, so the page check below could be met by
    // the old profile's page if this wait did not come first.
    ASSERT_TRUE(mGame->StepUntil([] { return !game::FPluginRelay::ProfileChangeInProgress(); }, 10.0f));
    EXPECT_TRUE(mGame->StepUntil(
        [] {
            // Looked up afresh on each poll, and checked for null so that a missing top page
            // cannot match a missing menu page.
            game::FHUD* hud = GameProgram::Hud();
            return hud && hud->PageMeridianMainMenu && GameProgram::TopPage() == hud->PageMeridianMainMenu.Get();
        },
        GameProgram::cStartSeconds))
        << "the top page is " << (GameProgram::TopPage() ? GameProgram::TopPage()->Name : "none");
}

}  // namespace
}  // namespace hardening_tests
