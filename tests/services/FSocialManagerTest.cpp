#include "services/relay/FSocialManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/reports/ReportFixture.h"
#include "support/CapturedLog.h"
#include "support/FakePrograms.h"
#include "support/WaitUntilDone.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

using game::FSocialManager;

/// Shares on the desktop host, whose opener only writes down what it was asked to open, with a page-like
/// listener of the completion.
class FSocialManagerTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        mLog.emplace();
        mLines.emplace();
    }
    void TearDown() override {
        // The action is static and the handler captures this fixture, so it has to go before the
        // fixture does.
        FSocialManager::ShareCompleteAction().Remove(this, "page");
        mLines.reset();
        mLog.reset();
        ReportFixture::TearDown();
    }
    void Listen() {
        // The pair of owner and name identifies the handler; adding the same pair again does not
        // make it run twice.
        FSocialManager::ShareCompleteAction().Add(this, "page", [this](bool shared) { completions.push_back(shared); });
    }
    void ShareAndWait() {
        FSocialManager::ShareToOS();
        StepInterface(4);
    }

    // The engine's lines, and the game's own.
    std::optional<testing_support::CapturedLog> mLog;
    // Both captures are optional so that they start after the base set-up and end, in reverse
    // order, before the base tear-down.
    std::optional<FLogLines> mLines;
    std::vector<bool> completions;
};

TEST_F(FSocialManagerTest, AHandlerAddedTwiceHearsOnceThatThePictureWentToTheOpener) {
    Listen();
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(opened, std::vector<std::string>{FSocialManager::ScreenshotPath()});
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed!"), 0u);
}

TEST_F(FSocialManagerTest, WithoutAnOpenerTheShareFailsAsThePartSays) {
    // The opener now refuses to start. The picture is taken before that step, so the file exists
    // although the share fails.
    openerStarts = false;
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_TRUE(std::filesystem::is_regular_file(FSocialManager::ScreenshotPath()));
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed! Exception: the share sheet could not be opened for " +
                                      FSocialManager::ScreenshotPath()),
              1u);
}

TEST_F(FSocialManagerTest, EveryShareReplacesTheOnePicture) {
    Listen();
    // These are 16 bytes of text, so a size above 100 at the end shows that a new picture took
    // their place.
    std::ofstream(FSocialManager::ScreenshotPath()) << "an older picture";
    ShareAndWait();
    ShareAndWait();
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Files("LatestScreenshot").size(), 1u);
    EXPECT_GT(std::filesystem::file_size(FSocialManager::ScreenshotPath()), 100u);
}

TEST_F(FSocialManagerTest, APictureThatCouldNotBeWrittenStillAnswersThePage) {
    // A folder where the picture belongs: the capture can neither clear nor replace it.
    std::filesystem::create_directories(FSocialManager::ScreenshotPath());
    // A file inside keeps the folder from being removed as if it were empty.
    std::ofstream(FSocialManager::ScreenshotPath() + "/keep") << "x";
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(mLines->CountContaining("DoShareToOS: Screenshot does not exist at path: "), 1u);
    // The share stops at the missing picture, before the opener, so the opener's failure line must
    // be absent.
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed!"), 0u);
    EXPECT_TRUE(opened.empty());
}

// The desktop's own programs, as stand-ins on the PATH: the mail opener knows no method, and the viewer then
// decides the answer, which comes frames later without holding one up.
TEST_F(FSocialManagerTest, AMailOpenerWithNoMethodFallsBackToTheViewerAndTheAnswerIsHowTheViewerEnded) {
    Listen();
    struct Case {
        int viewExit;
        bool shared;
    };
    // The viewer's exit code decides: 0 counts as shared, 4 as failed.
    for (const Case test : {Case{0, true}, Case{4, false}}) {
        testing_support::FakePrograms programs;
        programs.Add("xdg-email", 3);
        programs.Add("xdg-open", test.viewExit);
        engine::DesktopHost::Settings settings;
        settings.notifications.clock = [] { return engine::DesktopNotifications::TimePoint{}; };
        // Takes the place of the fixture's host, whose opener merely records, so that the programs
        // on the PATH are really started.
        engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));
        completions.clear();
        // The logs run on across both cases, so each case compares with the counts from before its
        // own share.
        const std::size_t mailFailures = mLog->CountContaining("xdg-email ended with 3");
        const std::size_t shareFailures = mLines->CountContaining("ShareAndroid failed!");

        FSocialManager::ShareToOS();
        // The programs end in their own time, so this steps until the answer comes instead of for
        // a fixed number of frames.
        ASSERT_TRUE(
            testing_support::WaitUntilDone([this] { return !completions.empty(); }, [this] { StepInterface(); }));
        EXPECT_EQ(completions, std::vector<bool>{test.shared});
        EXPECT_EQ(programs.Ran(), (std::vector<std::string>{"xdg-email", "xdg-open"}));
        EXPECT_EQ(mLog->CountContaining("xdg-email ended with 3") - mailFailures, 1u);
        EXPECT_EQ(mLines->CountContaining("ShareAndroid failed!") - shareFailures, test.shared ? 0u : 1u);
    }
}

TEST_F(FSocialManagerTest, NotificationsGoThroughTheActivityToTheDesktopsService) {
    // The cast relies on the fixture having installed a DesktopHost.
    auto& notifications = static_cast<engine::DesktopHost&>(engine::Host::Current()).Notifications();
    game::FNotification::Create("The ferry leaves at dawn", 30.0f, 2);
    game::FNotification::Create("The tide turns", 90.0f, 0);
    EXPECT_EQ(notifications.WaitingCount(), 2u);
    game::FNotification::ClearAll();
    EXPECT_EQ(notifications.WaitingCount(), 0u);
    EXPECT_EQ(mLog->Problems(), 0u) << "the activity answers both of its methods";
}

}  // namespace
}  // namespace hud_tests
