/*
 * Drives the pre-game options page through taps and keys, and checks the effect on sound, saved
 * slots and the page stack. Dialogs are not shown: the fixture records each request in dialogs,
 * and a test runs the stored callback to play the player's answer. Refusals are read from errors,
 * which an ErrorEvent listener fills. Several tests also set static hooks, which have to be
 * cleared again because they outlive the test that set them.
 */
#include <gtest/gtest.h>

#include "MenuPagesFixture.h"
#include "core/FConsoleCore.h"
#include "debug/console/FConsole.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FPagePregameOptions.h"

namespace menus_tests {
namespace {

using game::FPlayerStats;
using SaveTypes = game::FPlayerStats::SaveTypes;

class FPagePregameOptionsTest : public MenuPagesFixture {
protected:
    void SetUp() override {
        MenuPagesFixture::SetUp();
        // The base fixture makes no sound manager but does reset this pointer in its TearDown, so
        // no matching reset is needed here.
        game::FApp::SoundManager = std::make_unique<game::FSoundManager>();
        // The listener captures this fixture, so it has to be removed under the same owner and
        // name before the fixture goes.
        core::FConsoleCore::ErrorEvent.Add(this, "errors",
                                           [this](std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        core::FConsoleCore::ErrorEvent.Remove(this, "errors");
        // AboutPage is static and one test fills it with a lambda over its own local, so it must
        // not be carried into the next test.
        game::FPagePregameOptions::AboutPage = nullptr;
        MenuPagesFixture::TearDown();
    }
    game::FPagePregameOptions& Page() { return *Hud().PagePregameOptions; }
    game::FSoundManager& Sound() { return *game::FApp::SoundManager; }

    std::vector<std::string> errors;
};

TEST_F(FPagePregameOptionsTest, ASwitchTurnsItsSoundOffAndBackOnAtTheDefaultNotTheOldVolume) {
    // One row per switch: member pointers let the same steps run for effects and music, which
    // differ in accessors, stored field, default and texts.
    struct Switch {
        ui2d::FUIButton* (game::FPagePregameOptions::*button)() const;
        float (game::FSoundManager::*volume)() const;
        void (game::FSoundManager::*setVolume)(float);
        float game::FPlayerData::*stored;
        float defaultVolume;
        const char* on;
        const char* off;
    };
    for (const Switch& s : {Switch{&game::FPagePregameOptions::SoundFXButton, &game::FSoundManager::EffectVolume,
                                   &game::FSoundManager::SetEffectVolume, &game::FPlayerData::EffectVolume, 0.5f,
                                   "SoundFXButtonOn", "SoundFXButtonOff"},
                            Switch{&game::FPagePregameOptions::MusicButton, &game::FSoundManager::MusicVolume,
                                   &game::FSoundManager::SetMusicVolume, &game::FPlayerData::MusicVolume, 0.2f,
                                   "MusicButtonOn", "MusicButtonOff"}}) {
        (Sound().*s.setVolume)(0.3f);
        // The volume was set to 0.3 before opening, which is neither default. The second tap must
        // therefore give 0.5 for effects or 0.2 for music, and a switch that remembered 0.3 would
        // fail.
        Open(&Page());
        ui2d::FUIButton& button = *(Page().*s.button)();
        EXPECT_EQ(button.Text(), s.on);
        TapOn(button);
        EXPECT_EQ((Sound().*s.volume)(), 0.0f);
        // Each tap must reach both the live sound manager and the player data, or the setting
        // would differ after a restart.
        EXPECT_EQ(game::FApp::PlayerData.get()->*s.stored, 0.0f);
        EXPECT_EQ(button.Text(), s.off);
        TapOn(button);
        EXPECT_EQ((Sound().*s.volume)(), s.defaultVolume);
        EXPECT_EQ(game::FApp::PlayerData.get()->*s.stored, s.defaultVolume);
        EXPECT_EQ(button.Text(), s.on);
        // The texts follow changes made elsewhere at the next arrival.
        (Sound().*s.setVolume)(0.0f);
        // The volume was just changed behind the page's back. Closing and opening again makes a
        // new arrival, and the button reference taken earlier is read once more, so the page has
        // to keep the same button.
        Hud().PopPage(&Page(), false);
        Open(&Page());
        EXPECT_EQ(button.Text(), s.off);
        Hud().PopPage(&Page(), false);
    }
}

TEST_F(FPagePregameOptionsTest, ResetSaveAsksThenWipesEverySlotAndTheModeChoiceOffersNewGamesOnly) {
    AddSlot(Stats(), SaveTypes::NORMAL, 1);
    AddSlot(Stats(), SaveTypes::CLASSIC, 1);
    Open(&Page());
    TapOn(*Page().ResetSaveButton());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, "ResetSave.Title");
    EXPECT_EQ(dialogs.questions[0].buttonText0, "YesButton");
    EXPECT_EQ(dialogs.questions[0].buttonText1, "NoButton");
    // Escape leaves the question open; No only closes it.
    EXPECT_FALSE(dialogs.questions[0].escapePress || dialogs.questions[0].press1);
    EXPECT_EQ(dialogs.questions[0].transition, game::FUIPage::TransitionStyles::Right);
    // Asking alone must not touch the slots: both are still there until the answer runs.
    EXPECT_EQ(Stats().SavedPlayerStates().size(), 2u);
    // Return is tied to the wiping answer, while Escape and No were found above to carry no
    // callback.
    dialogs.AnswerReturn();
    EXPECT_TRUE(Stats().SavedPlayerStates().empty());
    EXPECT_FALSE(game::FApp::PlayerData->NeedSave);

    Hud().PopPage(&Page(), false);
    Open(Hud().PageGameModeChoice.Get());
    // With no slots stored the mode page still has two buttons, named 0 and 1. The assertion stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(Hud().PageGameModeChoice->SaveButtons().size(), 2u);
    EXPECT_EQ(Hud().PageGameModeChoice->SaveButtons()[0]->Name, "0");
    EXPECT_EQ(Hud().PageGameModeChoice->SaveButtons()[1]->Name, "1");
}

TEST_F(FPagePregameOptionsTest, ResetSaveIsRefusedWhileAWorldRuns) {
    AddSlot(Stats(), SaveTypes::NORMAL, 1);
    // The world has to exist before the tap, because here the refusal comes at the tap and no
    // question is recorded.
    MakeWorld();
    Open(&Page());
    TapOn(*Page().ResetSaveButton());
    EXPECT_TRUE(dialogs.questions.empty());
    // The whole list is compared, so a second error line, or one raised while the page opened,
    // would fail the test too.
    EXPECT_EQ(errors, std::vector<std::string>{std::string(game::FPagePregameOptions::cResetRefused)});
    EXPECT_EQ(Stats().SavedPlayerStates().size(), 1u);
}

TEST_F(FPagePregameOptionsTest, AfterAResetOverTheTitleTheRecoveryQuestionFollowsForTwoFilesWithProgress) {
    // These are separate statistics used just to fill the two files; the application's own are
    // left as the fixture made them.
    FPlayerStats legacy, shared;
    AddSlot(legacy, SaveTypes::NORMAL, 2);
    AddSlot(shared, SaveTypes::CLASSIC, 3);
    WritePlayerDataFile("PlayerData.xml", legacy);
    WritePlayerDataFile(game::FPlayerData::DefaultFilename(), shared);
    // The title page is pushed first so that it lies beneath the options when the reset is
    // answered.
    Hud().PushPage(Hud().PageMeridianMainMenu.Get(), false, false);
    Open(&Page());
    TapOn(*Page().ResetSaveButton());
    dialogs.AnswerFirst();
    // The reset question stays at index 0 and the recovery question is added after it. It comes
    // although the fixture set HasCheckedForLostSaves to true in its SetUp.
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[1].title, "SaveRecovery.Prompt.Title");
}

TEST_F(FPagePregameOptionsTest, AboutOpensTheAboutPageAndEscapeOrATapOutsideCloseWithTheBox) {
    auto about = engine::Make<hud_tests::TestPage>("PageAbout");
    // The hook refers to the local above, so it may be called only while this test body runs.
    game::FPagePregameOptions::AboutPage = [&about] { return about.Get(); };
    Open(&Page());
    TapOn(*Page().AboutButton());
    EXPECT_EQ(Hud().TopPage(), about.Get());
    // The about page is on top and has to go before Escape can reach the options page.
    Hud().PopPage(about.Get(), false);

    KeyFrame(engine::Key::Escape, true);
    // Escape starts the closing at once, but the page leaves the stack only after the transition,
    // hence the steps before the next check.
    EXPECT_TRUE(Page().TransitionOutInProgress);
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    Open(&Page());
    Tap({600.0f, 0.0f});
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
}

TEST_F(FPagePregameOptionsTest, TheToolHandlersReachTheConsoleAndTheBugReportAndAScreenshotHidesTheBox) {
    int consoleToggles = 0;
    int bugReports = 0;
    game::FConsole::ToggleConsolePanel = [&consoleToggles] { ++consoleToggles; };
    game::FPageOkDialog::ReportBug = [&bugReports] { ++bugReports; };
    // The handlers are called directly with a null sender and empty arguments, so they must not
    // depend on either.
    Page().HandleConsoleButton(nullptr, {});
    Page().HandleBugButton(nullptr, {});
    // The hooks are static and count into locals, so they are cleared before those locals end.
    game::FConsole::ToggleConsolePanel = nullptr;
    game::FPageOkDialog::ReportBug = nullptr;
    EXPECT_EQ(consoleToggles, 1);
    EXPECT_EQ(bugReports, 1);

    Page().ScreenShotOn();
    EXPECT_TRUE(Page().Dialog()->Visible()) << "off the stage the box is left alone";
    Open(&Page());
    // The same call that did nothing before the page was opened now hides the box, and
    // ScreenShotOff brings it back.
    Page().ScreenShotOn();
    EXPECT_FALSE(Page().Dialog()->Visible());
    Page().ScreenShotOff();
    EXPECT_TRUE(Page().Dialog()->Visible());
}

}  // namespace
}  // namespace menus_tests
