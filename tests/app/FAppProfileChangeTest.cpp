/*
 * Drives profile changes from sign-in to loaded saves and checks that no profile's data ends up in
 * another one's file. The base fixture starts the SDK and the relay; tests then sign in, or hand a
 * user state to the SDK manager directly, and run frames until the relay reports no change in
 * progress. Its saves are fakes that record calls, writes and file contents in memory. One derived
 * fixture swaps in the real player data and statistics with files on disk, and another covers
 * pausing, resuming and closing the window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "core/FCoreServices.h"
#include "data/FWorldManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "support/Headless.h"
#include "support/ShellFixture.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace game {
namespace {

using testing_support::FakeSaves;
using testing_support::FakeWorld;

class ProfileChangeTest : public testing_support::ShellFixture {
protected:
    // The order matters: the catalogue file is written before the world manager reads it, and the
    // provider is made before the initialisation starts. The initialisation is a relay task, so
    // frames are run afterwards to let it get on.
    void SetUp() override {
        ShellFixture::SetUp();
        // An empty catalogue: each batch of worlds still costs the change a frame, as on a device.
        WriteData("Worlds", "");
        FApp::WorldManager = FWorldManager::CreateFromFile("Data/Worlds");
        MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
        StepFrames(1);
        auto init = FHalcyonSdkManager::Init(&FApp::HalcyonSdkManager());
        mInit = FPluginRelay::Instance()->StartTask(std::move(init));
        StepFrames(3);
    }

    /// Runs frames until no profile change runs or waits.
    void FinishChange() {
        // The limit turns a change that never ends into a failed test instead of an endless loop.
        constexpr int cMostFrames = 100;
        for (int i = 0; i < cMostFrames && FPluginRelay::ProfileChangeInProgress(); ++i) StepFrames(1);
        // A failed ASSERT returns from this helper only; the calling test still carries on with
        // its next line.
        ASSERT_FALSE(FPluginRelay::ProfileChangeInProgress());
    }

    void PlayAs(const std::string& profile) {
        SignIn(profile);
        // Gives the sign-in a frame to start the change. If none were under way yet, FinishChange
        // would find nothing in progress and return at once.
        StepFrames(1);
        FinishChange();
    }

    // Builds a user state without going through a sign-in: the new profile comes first, then
    // whatever profile the manager holds at the moment of the call. The logging id equals the
    // profile id here, whereas names from SignIn show up in the log as "log-A".
    static HalcyonSdk::HalcyonSdkState StateFor(const std::string& profile) {
        HalcyonSdk::HalcyonProfile next;
        next.playerProfileId = profile;
        next.loggingId = profile;
        next.locale = HalcyonSdk::Locale{"en", "US", ""};
        return {next, FApp::HalcyonSdkManager().CurrentProfile()};
    }

    engine::TaskHandle mInit;
};

TEST_F(ProfileChangeTest, SigningInBuildsTheProfilesDataAndFramework) {
    // The slot is there before the sign-in, so the change has something to load.
    Saves.Files["A"] = {"A-slot"};
    SignIn("A", "pt", "BR");
    StepFrames(1);
    FinishChange();

    ASSERT_TRUE(FApp::PlayerData);
    EXPECT_EQ(FakeSaves::Of(*FApp::PlayerData).ProfileId, "A");
    EXPECT_FALSE(FApp::HandlingUserStateChange);
    EXPECT_EQ(FApp::InitPercentage, 90.0f);
    ASSERT_TRUE(ui2d::Tessera::Instance());
    ASSERT_EQ(ui2d::Tessera::Instance()->GetStageCount(), 2);
    EXPECT_EQ(ui2d::Tessera::Instance()->GetStageAt(0)->Name, "UI");
    EXPECT_EQ(ui2d::Tessera::Instance()->GetStageAt(1)->Name, "Debug");
    EXPECT_TRUE(FApp::PrefabPool);
    EXPECT_EQ(text::FLoc::DesiredLanguage(), "pt");
    EXPECT_EQ(ui2d::FColorNames::Get("Magenta"), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(mLog->CountContaining("New profile 'log-A' specifies locale (Country: 'BR', Language: 'pt'"), 1u);
    // Either outcome will do, since the analytics file need not be loadable here; what matters is
    // that the change got as far as trying.
    EXPECT_TRUE(FAnalytics::Initialized() || mLog->CountContaining("Failed to load/parse Analytics file") > 0);
    // The working copy is the loaded slot, not a blank state that a start-up load would save over it.
    EXPECT_EQ(Saves.Working, "A-slot");
}

TEST_F(ProfileChangeTest, TwoProfilesNeverSeeEachOthersSaves) {
    PlayAs("A");
    Saves.Working = "A's progress";
    Saves.SavePlayerState();
    // Saving only marks the data; the write happens in a later frame, so one is run before the
    // profile changes.
    StepFrames(1);

    PlayAs("B");
    // Checked before B saves anything: neither A's slots nor A's working copy may still be in
    // memory.
    EXPECT_TRUE(Saves.Slots.empty());
    EXPECT_EQ(Saves.Working, "");
    Saves.Working = "B's progress";
    Saves.SavePlayerState();
    StepFrames(1);

    EXPECT_EQ(Saves.Files["A"], std::vector<std::string>{"A's progress"});
    EXPECT_EQ(Saves.Files["B"], std::vector<std::string>{"B's progress"});
    PlayAs("A");
    EXPECT_EQ(Saves.Working, "A's progress");
}

TEST_F(ProfileChangeTest, PausesDuringAChangeWriteNeitherProfilesSlotsOverItsFile) {
    Saves.Files["A"] = {"A1"};
    Saves.Files["B"] = {"B1"};
    PlayAs("A");
    Saves.Working = "A2";
    Saves.SavePlayerState();
    // The change begins before the relay's next frame could write the marked data.
    FApp::HalcyonSdkManager().OnUserStateChange(StateFor("B"));
    // FinishChange can't be used here, because a pause has to come before each frame, so that
    // every stage of the change is interrupted once.
    constexpr int cMostFrames = 100;
    for (int i = 0; i < cMostFrames && FPluginRelay::ProfileChangeInProgress(); ++i) {
        FApp::WillResignActive();
        StepFrames(1);
    }
    ASSERT_FALSE(FPluginRelay::ProfileChangeInProgress());

    EXPECT_EQ(Saves.Files["A"], std::vector<std::string>{"A2"});
    EXPECT_EQ(Saves.Files["B"], std::vector<std::string>{"B1"});
    // A2 is the one write in the whole run. The many pauses add none, neither of A's data nor of
    // B's half-loaded data.
    EXPECT_EQ(Saves.Writes.size(), 1u);
    EXPECT_EQ(Saves.Working, "B1");
}

TEST_F(ProfileChangeTest, AChangeEndsTheRunningWorldBeforeItCanSaveIntoTheNewProfile) {
    PlayAs("A");
    FakeWorld::Start(Saves, "A's world");
    StepFrames(2);
    // Proves that the running world really does save by itself, as otherwise the missing file for
    // B would show nothing.
    ASSERT_EQ(Saves.Files["A"], std::vector<std::string>{"A's world"});

    FApp::HalcyonSdkManager().OnUserStateChange(StateFor("B"));
    FinishChange();
    // Extra frames after the change give a late save from the old world the chance to show up.
    StepFrames(3);

    EXPECT_FALSE(FApp::World);
    // Uses count because looking the key up with square brackets would itself create an entry for
    // B.
    EXPECT_EQ(Saves.Files.count("B"), 0u);
}

TEST_F(ProfileChangeTest, ASecondChangeWaitsForTheFirst) {
    PlayAs("A");
    Saves.Calls.clear();
    FApp::HalcyonSdkManager().OnUserStateChange(StateFor("B"));
    // Arrives before a single frame has run, while the change to B is still unfinished.
    FApp::HalcyonSdkManager().OnUserStateChange(StateFor("C"));
    FinishChange();

    // B's four calls are complete before C's begin. Mixed calls would mean that the two changes
    // had overlapped.
    const std::vector<std::string> inTurn = {"init", "create:B", "load:B", "reset",
                                             "init", "create:C", "load:C", "reset"};
    EXPECT_EQ(Saves.Calls, inTurn);
    EXPECT_EQ(FakeSaves::Of(*FApp::PlayerData).ProfileId, "C");
}

TEST_F(ProfileChangeTest, AChangeThatFailsOnTheWayWritesNothingAndLetsTheNextOneWrite) {
    Saves.Files["A"] = {"A1"};
    PlayAs("A");
    // Makes the change to B fail at the point where its player data is created.
    FPlayerDataCalls::Installed().CreateForProfile = [](std::optional<std::string>) -> std::unique_ptr<FPlayerData> {
        throw std::runtime_error("the profile's file cannot be read");
    };
    FApp::HalcyonSdkManager().OnUserStateChange(StateFor("B"));
    // The change must come to an end despite the exception; otherwise the frame limit would fail
    // the test here.
    FinishChange();
    EXPECT_FALSE(FApp::HandlingUserStateChange);
    EXPECT_EQ(mLog->CountContaining("the profile's file cannot be read"), 1u);
    // With the change to B broken off, a save request must not reach a file, and A's stays as it
    // was.
    Saves.SavePlayerState();
    StepFrames(1);
    EXPECT_EQ(Saves.Files["A"], std::vector<std::string>{"A1"});

    // Puts the recording fakes back in place of the throwing function, so that the next sign-in
    // can succeed.
    Saves.Install();
    PlayAs("D");
    Saves.Working = "D's progress";
    Saves.SavePlayerState();
    StepFrames(1);
    EXPECT_EQ(Saves.Files["D"], std::vector<std::string>{"D's progress"});
}

TEST_F(ProfileChangeTest, ALogoutResetsTheStatisticsDestroysTheWorldAndAsksAgain) {
    PlayAs("A");
    FakeWorld::Start(Saves, "A's world");
    StepFrames(1);
    // Drops the calls from signing in as A, so the list compared below holds the logout's calls
    // alone.
    Saves.Calls.clear();

    SignIn(std::nullopt);
    StepFrames(3);

    EXPECT_FALSE(FApp::World);
    // A lone reset means that no player data was created or loaded for the signed-out state.
    EXPECT_EQ(Saves.Calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(mLog->CountContaining("Logout detected, previous profile was log-A"), 1u);
    // The second check's answer has nobody signed in either.
    EXPECT_EQ(mLog->CountContaining("OnUserStateChange called, but profile has not changed"), 1u);
    EXPECT_FALSE(FApp::HalcyonSdkManager().HaveCurrentProfile());
}

TEST_F(ProfileChangeTest, AProfileWithoutALocaleIsTreatedAsNone) {
    HalcyonSdk::HalcyonSdkState state = StateFor("A");
    // The profile keeps its id and lacks only the locale, yet no player data is created for it.
    state.currentProfile->locale.reset();
    FApp::HalcyonSdkManager().OnUserStateChange(state);
    FinishChange();

    EXPECT_FALSE(FApp::PlayerData);
    // The name appears as "A (A)" because StateFor uses the same text for the profile id and the
    // logging id.
    EXPECT_EQ(mLog->CountContaining("New profile (A (A)) or profile's locale () is null, as is the previous profile."),
              1u);
}

/// The profile change with the real player data and statistics, each profile's file in the data folder.
class RealSavesTest : public ProfileChangeTest {
protected:
    // The base set-up still runs with the fakes, and the real calls replace them afterwards. The
    // data folder is created first, since the saves are now files in it. Assigning PlayerStats
    // destroys the statistics object held before, so the Stats member is cleared ahead of that.
    void SetUp() override {
        ProfileChangeTest::SetUp();
        std::filesystem::create_directories(core::FCoreServices::GetPersistentDataPath());
        FPlayerDataCalls::InstallReal();
        FApp::InstallGameHooks();
        Stats = nullptr;
        FApp::PlayerStats = std::make_unique<FPlayerStats>();
        FApp::PlayerStats->Init();
    }

    /// Starts the first slot when the profile has none, and saves it with that many coins.
    static void PlayAndSave(int coins) {
        FPlayerStats& stats = *FApp::PlayerStats;
        // Adds a slot just for a profile that has none, so calling this again for the same profile
        // reuses slot 0.
        if (stats.SavedPlayerStates().empty()) stats.AddSaveSlot(0);
        ASSERT_TRUE(stats.SwitchSaveSlot(0));
        stats.CurrentPlayerState()->Coins = coins;
        stats.SavePlayerState(nullptr, true);
    }
};

TEST_F(RealSavesTest, EachProfileFindsOnlyItsOwnSlots) {
    PlayAs("A");
    PlayAndSave(7);
    StepFrames(1);
    PlayAs("B");
    EXPECT_TRUE(FApp::PlayerStats->SavedPlayerStates().empty());
    PlayAndSave(3);
    StepFrames(1);

    PlayAs("A");
    ASSERT_EQ(FApp::PlayerStats->SavedPlayerStates().size(), 1u);
    // The coin counts 7 and 3 differ, so reading the wrong profile's file would show up as the
    // wrong number.
    EXPECT_EQ(FApp::PlayerStats->CurrentPlayerState()->Coins, 7);
    PlayAs("B");
    ASSERT_EQ(FApp::PlayerStats->SavedPlayerStates().size(), 1u);
    EXPECT_EQ(FApp::PlayerStats->CurrentPlayerState()->Coins, 3);
}

TEST_F(RealSavesTest, SavesAskForASignInCheckAndQualityFollowsThePlayerData) {
    PlayAs("A");
    PlayAndSave(1);
    // The sign-in's answer came just now.
    EXPECT_EQ(mLog->CountContaining("CheckAuth requested, cooldown not reached"), 1u);
    FApp::PlayerData->SetShadowQuality(0, true);
    EXPECT_EQ(engine::Screen::QualityLevel(), 0);
    // The quality level is static state; it is put back so that it does not reach later tests.
    engine::Screen::Reset();

    int calls = 0;
    FGameHooks::DelayExecute(0.5f, [&calls] { ++calls; });
    // Forty frames have to last longer than the half second asked for. The count of 1 also shows
    // that the callback does not repeat.
    StepFrames(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(RealSavesTest, UnlocksMarkNewThingsAndTheDataForSaving) {
    PlayAs("A");
    FApp::NewFeatureUnlocked("Map");
    FApp::NewAvatarUnlocked("Fox");
    EXPECT_TRUE(FApp::PlayerData->NeedSave);
    // Unlocks are kept under a prefix and the name, such as "Feature.Map". IsNewThing takes a
    // pointer, so the keys need to be named strings.
    const std::string feature = "Feature.Map";
    const std::string avatar = "Avatar.Fox";
    EXPECT_TRUE(FApp::PlayerData->IsNewThing(&feature));
    EXPECT_TRUE(FApp::PlayerData->IsNewThing(&avatar));
}

TEST_F(RealSavesTest, ReloadingKeepsWhatWasChangedJustBefore) {
    PlayAs("A");
    FApp::PlayerData->BugReportName = "Tester";
    FApp::PlayerData->SetShadowQuality(0, true);
    // The test has not saved the new name, so it can survive the reload only if the reload writes
    // the data before reading it again.
    FApp::ReloadPlayerData();
    EXPECT_EQ(FApp::PlayerData->ProfileId, "A");
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Tester");
    // The file does not keep the quality: the reloaded data's default is the one applied.
    ASSERT_EQ(FApp::PlayerData->ShadowQuality(), FPlayerData::DefaultShadowQuality);
    // The default shadow quality corresponds to the last, highest level in the list of quality
    // names.
    EXPECT_EQ(engine::Screen::QualityLevel(), static_cast<int>(engine::Screen::QualityNames().size()) - 1);
    engine::Screen::Reset();
}

/// The profile's settings as its file holds them now.
float StoredMusicVolume(const std::string& profile) {
    // Reads into a separate object, so the result shows what is on disk and not what the running
    // game holds in memory.
    FPlayerData stored;
    stored.ProfileId = profile;
    stored.Load(false);
    return stored.MusicVolume;
}

TEST_F(RealSavesTest, SettingsSurviveClosingTheWindowAndStayWithTheirProfile) {
    auto game = std::make_unique<testing_support::Headless>();
    PlayAs("A");
    FApp::PlayerData->MusicVolume = 0.1f;
    FApp::PlayerData->Save();
    // The frames run for this change also cover A's pending save, which is checked at the end.
    PlayAs("B");
    FApp::PlayerData->MusicVolume = 0.9f;
    // Marked only: the relay's next frame would write it, but the window closes first.
    FApp::PlayerData->Save();
    // The file does not have the 0.9 yet, so the value found at the end must have been written
    // while closing.
    EXPECT_FLOAT_EQ(StoredMusicVolume("B"), FPlayerData::DefaultMusicVolume);

    game->CloseWindow();
    game->Step();
    // The game is destroyed before the files are read, so whatever it writes on its way out is
    // included.
    game.reset();

    EXPECT_FLOAT_EQ(StoredMusicVolume("A"), 0.1f);
    EXPECT_FLOAT_EQ(StoredMusicVolume("B"), 0.9f);
}

/// The whole game loop: pause, resume and closing the window.
class LifeCycleTest : public ProfileChangeTest {};

TEST_F(LifeCycleTest, ClosingTheWindowWritesThePlayerDataAtOnce) {
    auto game = std::make_unique<testing_support::Headless>();
    PlayAs("A");
    Saves.Working = "A's progress";
    Saves.SavePlayerState();
    // Cleared after the save request and with no frame in between, so the writes checked below
    // come from closing.
    Saves.Writes.clear();

    game->CloseWindow();
    game->Step();
    EXPECT_TRUE(engine::Application::QuitRequested());
    game.reset();

    ASSERT_FALSE(Saves.Writes.empty());
    // The last write has to be a blocking one, because no later frame will come to finish it.
    EXPECT_TRUE(Saves.Writes.back().blocking);
    EXPECT_EQ(Saves.Files["A"], std::vector<std::string>{"A's progress"});
    EXPECT_TRUE(FPluginRelay::IsAppShuttingDown);
}

TEST_F(LifeCycleTest, PauseAndResumeBeforeAnyProfileOnlyRecordAndLog) {
    testing_support::Headless game;
    game.Minimize(true);
    game.Step();
    // The smallest time point stands for "never left", so any other value shows that the pause was
    // recorded.
    EXPECT_NE(FApp::TimeUserMultitaskedOut, FApp::Clock::time_point::min());
    game.Minimize(false);
    game.Step();

    // With no profile signed in there is no player data to save, and the pause must not write any.
    EXPECT_TRUE(Saves.Writes.empty());
    EXPECT_EQ(mLog->CountContaining("FApp.DidBecomeActive"), 1u);
}

TEST_F(LifeCycleTest, PauseWritesAndTellsTheWorld) {
    PlayAs("A");
    auto* world = static_cast<FakeWorld*>(FakeWorld::Start(Saves, "state"));
    // Starting the world and signing in may have written already; clearing the list leaves just
    // the pause's own write to count.
    Saves.Writes.clear();

    FApp::WillResignActive();

    EXPECT_EQ(world->Pauses, 1);
    ASSERT_EQ(Saves.Writes.size(), 1u);
    // No frame is run after the call, so the write must be complete by the time it returns.
    EXPECT_TRUE(Saves.Writes[0].blocking);
}

}  // namespace
}  // namespace game
