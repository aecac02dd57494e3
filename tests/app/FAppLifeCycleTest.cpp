/*
 * Checks what ending the world, quitting, resetting the options and changing the screen mode do to
 * the page stack, the time scale, the audio buffers and the player data. The fixture puts its own
 * pages into the HUD and creates player data, and the tests then call the static FApp functions
 * and run frames. A second fixture adds a difference between the current screen and the requested
 * one, so that the confirmation dialog and its countdown can be followed to each outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Screen.h"
#include "hud/FPageLoad.h"
#include "hud/HudFixture.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/PageStageFixture.h"
#include "services/relay/FPluginRelay.h"
#include "support/SoundCapture.h"
#include "support/SoundFiles.h"
#include "text/FLoc.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

using game::FApp;

/// The HUD with a main menu and a play page of the test's own over a running world, and player data.
class FAppLifeCycleTest : public HudFixture {
protected:
    /// Frames of the fixed length for that long, as a running game has them.
    void RunFor(double seconds) { StepFrames(static_cast<int>(seconds / engine::Time::cFixedDelta + 0.5)); }
    // The HUD has to exist before its page fields can be filled. The main menu and play page
    // fields get the test's pages, so application code that opens the menu works on pages the test
    // can name.
    void SetUp() override {
        HudFixture::SetUp();
        game::FPluginRelay::Init();
        menu = Page("PageMainMenu");
        play = Page("PageMeridianWorld");
        Hud().PageMeridianMainMenu = engine::Ref<game::FUIPage>(menu.Get());
        Hud().PageMeridianWorld = engine::Ref<game::FUIPage>(play.Get());
        FApp::PlayerData = std::make_unique<game::FPlayerData>();
    }
    // Player data, strings, screen mode and time scale are static state that would carry over into
    // the next test, so each is put back. The page references are dropped before the HUD fixture
    // goes.
    void TearDown() override {
        FApp::PlayerData.reset();
        text::FLoc::Reset();
        engine::Screen::Reset();
        engine::Time::SetTimeScale(1.0f);
        menu = nullptr;
        play = nullptr;
        HudFixture::TearDown();
    }
    void Play() {
        Hud().PushPage(play.Get(), false, false);
        MakeWorld();
    }

    engine::Ref<TestPage> menu;
    engine::Ref<TestPage> play;
};

TEST_F(FAppLifeCycleTest, EndingTheWorldBringsTheMainMenuBackOverThePlayPageOnlyWhenAsked) {
    engine::Time::SetTimeScale(0.5f);
    // With no world to end, the call changes nothing: the time scale keeps its 0.5 and the menu is
    // not opened, although it was asked for.
    FApp::DestroyWorld(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(StackNames(), "");

    Play();
    FApp::DestroyWorld(false);
    EXPECT_FALSE(FApp::World);
    // Ending a real world does put the time scale back to 1, and with false the play page stays
    // where it was.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(StackNames(), "PageMeridianWorld");

    MakeWorld();
    FApp::DestroyWorld(true);
    EXPECT_EQ(StackNames(), "PageMainMenu");
}

TEST_F(FAppLifeCycleTest, AnEndedWorldLeavesTheSoundOutputNoneOfTheEffectsItPlayed) {
    testing_support::SoundCapture capture;
    ASSERT_TRUE(capture.IsOpen());
    Play();
    auto clip = testing_support::SineClip(440.0, 0.1);
    auto* speaker = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    speaker->SetClip(clip.Get());
    speaker->Play();
    // The clip lasts 0.1 seconds, so rendering 0.2 seconds takes it through to its end.
    capture.RenderSeconds(0.2);
    speaker->Stop();
    // Stopping the speaker does not free its buffer. Without this check, the zero below could also
    // mean that nothing had been loaded.
    ASSERT_GT(engine::AudioDevice::BufferBytes(), 0u);
    FApp::DestroyWorld(false);
    EXPECT_EQ(engine::AudioDevice::BufferBytes(), 0u);
    // The speaker is still there after the world has ended, so the test destroys it itself.
    speaker->Go().Destroy();
}

TEST_F(FAppLifeCycleTest, QuittingCoversTheScreenAndThenTakesEveryPageAway) {
    menus_tests::LoadStrings(
        "<String name='GenericLoading.Title'>Leaving</String>"
        "<String name='GenericLoading.Body'>One moment</String>");
    Hud().PageLoad = engine::Make<game::FPageLoad>("PageLoad");
    // With no page open and no world running, quitting does not bring up the loading page.
    FApp::QuitGame();
    EXPECT_FALSE(Hud().PageOpen(Hud().PageLoad.Get()));

    Play();
    FApp::QuitGame();
    ASSERT_TRUE(Hud().PageOpen(Hud().PageLoad.Get()));
    EXPECT_EQ(Hud().PageLoad->Title(), "Leaving");
    EXPECT_EQ(Hud().PageLoad->Body(), "One moment");
    // The loading page is on the stack as well, so an empty stack means that it too has gone
    // within the two seconds.
    RunFor(2.0);
    EXPECT_TRUE(Hud().PageStack().empty());
}

TEST_F(FAppLifeCycleTest, ResettingTheOptionsPutsTheSettingsBackAndMarksThemForSaving) {
    FApp::PlayerData->MusicVolume = 0.9f;
    FApp::PlayerData->BugReportName = "Mira";
    // Cleared after the edits above, so a true value at the end must come from the reset.
    FApp::PlayerData->NeedSave = false;
    FApp::DoResetOptions();
    EXPECT_FLOAT_EQ(FApp::PlayerData->MusicVolume, game::FPlayerData::DefaultMusicVolume);
    EXPECT_NE(FApp::PlayerData->BugReportName, "Mira");
    EXPECT_TRUE(FApp::PlayerData->NeedSave);
}

/// The screen mode the player data asks for, 800 x 600 windowed, over a 1334 x 750 full-screen start.
class VideoModeTest : public FAppLifeCycleTest {
protected:
    void SetUp() override {
        FAppLifeCycleTest::SetUp();
        menus_tests::LoadStrings(
            "<String name='Resolution.Title'>Screen</String>"
            "<String name='Resolution.BodyText'>Back in {0}</String>"
            "<String name='Resolution.Keep'>Keep</String>"
            "<String name='Resolution.Revert'>Revert</String>");
        // The current screen and the stored request differ in size and in mode, which is what
        // makes UpdateVideoMode switch and ask. Both calls come after the base set-up, which
        // creates the player data.
        engine::Screen::SetResolution(1334, 750, true);
        FApp::PlayerData->SetResolution(800, 600, 0, false, false);
    }
    game::FPageOkDialog* OpenDialog() {
        FApp::UpdateVideoMode();
        // The result is null when no page is open or the top page is of another type, so callers
        // check it before use.
        auto* dialog = dynamic_cast<game::FPageOkDialog*>(Hud().TopPage());
        return dialog;
    }
    static void ExpectScreen(int width, int height, bool fullScreen) {
        EXPECT_EQ(engine::Screen::Width(), width);
        EXPECT_EQ(engine::Screen::Height(), height);
        EXPECT_EQ(engine::Screen::FullScreen(), fullScreen);
    }
};

TEST_F(VideoModeTest, WithoutAnAnswerTheOldModeComesBackAfterTheCountdownAndIsStored) {
    FLogLines log;
    game::FPageOkDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectScreen(800, 600, false);
    EXPECT_EQ(dialog->TitleLabel()->Text(), "Screen");
    EXPECT_EQ(dialog->BodyLabel()->Text(), "Back in 15");
    EXPECT_EQ(dialog->AndroidBackButton, game::FPageOkDialog::AndroidBackButtonType::Button1);

    // The first second passes before the count begins to drop. The text is still 15 after 1.5
    // seconds, 14 after 2.5, 2 after 14.5 and 1 after 15.9, and the old mode is back by 16.1.
    RunFor(1.5);
    EXPECT_EQ(dialog->BodyLabel()->Text(), "Back in 15");
    RunFor(1.0);
    EXPECT_EQ(dialog->BodyLabel()->Text(), "Back in 14");
    RunFor(12.0);
    EXPECT_EQ(dialog->BodyLabel()->Text(), "Back in 2");
    RunFor(1.4);
    EXPECT_EQ(dialog->BodyLabel()->Text(), "Back in 1");
    ExpectScreen(800, 600, false);
    // Cleared just before the countdown runs out, so the flag checked below can only have been set
    // by the revert.
    FApp::PlayerData->NeedSave = false;

    RunFor(0.2);
    ExpectScreen(1334, 750, true);
    // The stored settings go back along with the screen. Otherwise they would still ask for the
    // mode that nobody confirmed.
    EXPECT_EQ(FApp::PlayerData->ResolutionWidth(), 1334);
    EXPECT_TRUE(FApp::PlayerData->FullScreen());
    EXPECT_TRUE(FApp::PlayerData->NeedSave);
    EXPECT_EQ(log.CountContaining("UpdateVideoMode, reverting to old resolution"), 1u);
    EXPECT_EQ(log.CountContaining("UpdateVideoMode, New settings: 800 x 600@ 0Hz Windowed"), 1u);
    // The dialog is given another second to close after the revert.
    RunFor(1.0);
    EXPECT_FALSE(Hud().PageOpen(dialog));
}

TEST_F(VideoModeTest, KeepingStopsTheCountdownAndNothingChangesWithoutADifference) {
    FLogLines log;
    game::FPageOkDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    RunFor(5.0);
    PressAndRelease(engine::Key::Return);
    // Together with the five seconds before the key press, this runs well past the point at 16
    // seconds where an unanswered dialog reverts.
    RunFor(20.0);
    ExpectScreen(800, 600, false);
    EXPECT_EQ(FApp::PlayerData->ResolutionWidth(), 800);
    EXPECT_EQ(log.CountContaining("UpdateVideoMode, keeping new resolution"), 1u);
    EXPECT_EQ(log.CountContaining("reverting"), 0u);
    EXPECT_FALSE(Hud().PageOpen(dialog));

    // Screen and player data now agree, so a second call only logs that and opens no dialog.
    FApp::UpdateVideoMode();
    EXPECT_EQ(log.CountContaining("UpdateVideoMode, no changes needed"), 1u);
    EXPECT_EQ(Hud().TopPage(), nullptr);
}

TEST_F(VideoModeTest, EscapeReverts) {
    ASSERT_NE(OpenDialog(), nullptr);
    // Far too early for the countdown to act, so the return to the old mode has to come from the
    // key.
    RunFor(0.5);
    PressAndRelease(engine::Key::Escape);
    ExpectScreen(1334, 750, true);
    EXPECT_EQ(FApp::PlayerData->ResolutionHeight(), 750);
}

}  // namespace
}  // namespace hud_tests
