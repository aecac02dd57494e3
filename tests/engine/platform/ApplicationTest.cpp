/*
 * Runs the application's main loop without a display and checks which life-cycle calls components
 * get, in what order, and what reaches the preference file. A LifeRecorder in the scene writes
 * each call to the shared Events list and saves preferences on pause, resume and quit. Tests act
 * on the window or ask to quit, let Application::Run return, then compare the list and reread the
 * file with Stored. Run ends the application, so a test that goes on must call Start again.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/resources/Preferences.h"
#include "support/Headless.h"

namespace {

using engine::Application;
using engine::Preferences;

// Kept outside the recorder because the list is read after the recorder has been destroyed; SetUp
// empties it for each test.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

/// Writes down every life-cycle call it gets, and saves a little progress on pause and quit.
class LifeRecorder final : public engine::Component {
public:
    bool throwOnPause = false;
    bool quitOnUpdate = false;

    void Update() override {
        Events().push_back("update");
        if (quitOnUpdate) Application::Quit();
    }
    void OnApplicationPause(bool paused) override {
        Events().push_back(paused ? "pause" : "resume");
        // Set before the throw below, so the value is stored even when the handler fails.
        Preferences::SetString("progress", paused ? "saved on pause" : "resumed");
        if (throwOnPause) throw std::runtime_error("pause handler failed");
    }
    void OnApplicationFocus(bool focused) override { Events().push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override {
        Events().push_back("quit");
        Preferences::SetString("quit", "saved on quit");
    }
    void OnDestroy() override { Events().push_back("destroy"); }
};

class ApplicationTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Events().clear();
        // Named after the running test, so tests do not share a preference file. Anything an
        // interrupted run left there is removed first.
        mFolder = std::filesystem::temp_directory_path() /
                  ("meridian-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        // Opened before the recorder exists, since its handlers write preferences.
        Preferences::Open(mFolder / "prefs.json");
        mRecorder = engine::GameObject::Create("Recorder")->AddComponent<LifeRecorder>();
    }
    void TearDown() override {
        // The file is closed before its folder is deleted.
        Preferences::Close();
        std::filesystem::remove_all(mFolder);
        HeadlessFixture::TearDown();
    }

    /// What a fresh read of the preference file holds.
    std::optional<std::string> Stored(std::string_view key) {
        // Closing and opening again makes the value come from the file, not from memory.
        Preferences::Close();
        Preferences::Open(mFolder / "prefs.json");
        return Preferences::GetString(key);
    }

    // Works on a copy without the updates, whose number depends on how many frames ran.
    static std::vector<std::string> WithoutUpdates() {
        std::vector<std::string> events = Events();
        std::erase(events, "update");
        return events;
    }

    std::filesystem::path mFolder;
    LifeRecorder* mRecorder = nullptr;
};

const std::vector<std::string> cShutdownOrder{"pause", "quit", "destroy"};

TEST_F(ApplicationTest, ClosingTheWindowPausesQuitsAndDestroys) {
    Game().Step();
    Game().CloseWindow();
    EXPECT_EQ(Application::Run(), 0);
    EXPECT_EQ(WithoutUpdates(), cShutdownOrder);
    EXPECT_FALSE(Application::IsRunning());
    EXPECT_EQ(Stored("progress"), "saved on pause");
    EXPECT_EQ(Stored("quit"), "saved on quit");
}

TEST_F(ApplicationTest, TerminationSignalsEndTheGameTheSameWay) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // The first signal has ended the application, so the second round needs a reset engine, a
        // new start and a recorder of its own.
        if (!Application::IsRunning()) {
            Events().clear();
            testing_support::ResetEngine();
            ASSERT_TRUE(Application::Start({.window = {}, .openDisplay = false}, nullptr));
            engine::GameObject::Create("Recorder")->AddComponent<LifeRecorder>();
        }
        Game().Step();
        std::raise(signal);  // the handler only notes it; the loop acts at its next check
        EXPECT_EQ(Application::Run(), 0);
        EXPECT_EQ(WithoutUpdates(), cShutdownOrder);
    }
}

TEST_F(ApplicationTest, MinimisingPausesOnceAndSaves) {
    Game().Minimize(true);
    Game().Step();
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Preferences::HasUnsavedChanges()) << "the pause flushes the preferences";
    Game().Minimize(false);
    Game().Step();
    Game().Minimize(true);
    Game().Step();
    Game().CloseWindow();
    Application::Run();
    // Already paused when the window closed: no second pause before quitting.
    EXPECT_EQ(WithoutUpdates(), (std::vector<std::string>{"pause", "resume", "pause", "quit", "destroy"}));
}

TEST_F(ApplicationTest, FocusChangesReachComponents) {
    EXPECT_FALSE(Application::IsFocused());
    Game().Focus(true);
    // Gaining focus twice before a step must be heard once: only changes are passed on.
    Game().Focus(true);
    Game().Step();
    Game().Focus(false);
    Game().Step();
    EXPECT_EQ(WithoutUpdates(), (std::vector<std::string>{"focus", "blur"}));
}

TEST_F(ApplicationTest, AFailingPauseHandlerDoesNotStopTheShutdown) {
    mRecorder->throwOnPause = true;
    Application::Quit();
    Application::Run();
    EXPECT_EQ(WithoutUpdates(), cShutdownOrder);
    EXPECT_EQ(Stored("quit"), "saved on quit");
}

TEST_F(ApplicationTest, CodeCanAskToQuit) {
    mRecorder->quitOnUpdate = true;
    EXPECT_EQ(Application::Run(), 0);
    // The full list shows a single update: the quit asked for during a frame is acted on before
    // another one begins.
    EXPECT_EQ(Events(), (std::vector<std::string>{"update", "pause", "quit", "destroy"}));
}

TEST_F(ApplicationTest, AQuitForAFailureEndsWithItsCodeThoughTheWindowIsClosedAfter) {
    // The first code sticks: neither closing the window nor a plain Quit afterwards replaces the
    // 3.
    Application::Quit(3);
    Game().CloseWindow();
    Application::Quit();
    EXPECT_EQ(Application::Run(), 3);
    ASSERT_TRUE(Application::Start({.window = {}, .openDisplay = false}, nullptr));
    Application::Quit();
    EXPECT_EQ(Application::Run(), 0) << "a new start forgets the last run's failure";
}

}  // namespace
