// The program from its first scene to its title page, and the title page's own buttons under the mouse.
#include <gtest/gtest.h>

#include "content/LaidOutAssets.h"

#include "hud/FHUD.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"
#include "ui2d/FUIButton.h"

namespace play_tests {
namespace {

using testing_support::GameProgram;

class TitlePageTest : public testing_support::EngineFixture {
protected:
    testing_support::TempFolder mData{"player"};
};

TEST_F(TitlePageTest, ANewPlayersClickOnTheStartButtonOpensTheModeChoice) {
    GameProgram game(content_tests::LaidOutAssets(), mData.Path());
    ASSERT_TRUE(game.WaitForTitlePage());
    // The button shows once the title's intro has played.
    ASSERT_TRUE(game.ClickButton("PageMainMenu.NewGameButton", GameProgram::cIntroSeconds));
    EXPECT_TRUE(game.WaitForPage(GameProgram::Hud()->PageGameModeChoice.Get()));
}

// While the letters fly in, the start button's own flag already blinks, but its text stays hidden and the page's
// cover takes every press: a click there only ends the intro, and the button is clicked once it shows.
TEST_F(TitlePageTest, AClickDuringTheIntroEndsItAndPressesNothing) {
    GameProgram game(content_tests::LaidOutAssets(), mData.Path());
    ASSERT_TRUE(game.WaitForTitlePage());
    auto* title = static_cast<game::FPageMeridianMainMenu*>(GameProgram::Hud()->PageMeridianMainMenu.Get());
    ui2d::FUIButton* start = title->NewGameButton();
    ASSERT_TRUE(game.StepUntil([title, start] { return !title->IntroFinished() && start->Visible(); },
                               GameProgram::cIntroSeconds));
    EXPECT_FALSE(GameProgram::Shown(*start));

    game.Click(GameProgram::PixelOf(*start));
    EXPECT_TRUE(title->IntroFinished());
    EXPECT_EQ(GameProgram::TopPage(), title);
    ASSERT_TRUE(game.ClickButton("PageMainMenu.NewGameButton"));
    EXPECT_TRUE(game.WaitForPage(GameProgram::Hud()->PageGameModeChoice.Get()));
}

}  // namespace
}  // namespace play_tests
